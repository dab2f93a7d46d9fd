#pragma once

#include "platform/largebuffer.h"

#include <QByteArray>
#include <QString>

// The database file held for exclusive use: opened, locked against every
// other user (without waiting) and read whole into the memory it is given.
// The lock lasts as long as the object. The file is never written.
class DatabaseFile {
public:
    // Raises FatalError: 3024 when the file is missing, 3045 when another
    // user holds it, 3051 when it can't be opened or read or is no regular
    // file (a FIFO, a device or a pipe is refused without waiting on it).
    DatabaseFile(const QString &path, LargeBuffer &memory);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile &) = delete;
    DatabaseFile &operator=(const DatabaseFile &) = delete;

    const QString &path() const { return m_path; }
    // The whole file as read, without a copy: valid while the object and
    // its memory live, until the memory is allocated again.
    const QByteArray &contents() const { return m_contents; }

private:
    QString m_path;
    int m_descriptor = -1;
    QByteArray m_contents;
};
