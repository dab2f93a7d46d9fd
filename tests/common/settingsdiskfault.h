#pragma once

#include "platform/settingsdisk.h"

#include <QString>

// A medium under the settings save that fails the way the fault says, in
// place of the real disk until the scope ends. Portable: it needs no mount,
// so Windows tests use it as well.
class SettingsDiskFault : public SettingsDisk {
public:
    enum Fault {
        NoNewFile,       // no new file can be created (no free inode)
        NoRoom,          // a full medium: a write goes as far as the file's
                         // end, then fails
        NewFileFlushFails,
        RenameFails,
        NoWriteAtAll,    // a medium that takes no byte
        CutShort,        // the save ends between writing and renaming, as a
                         // killed program does: SaveCutShort is thrown
    };
    struct SaveCutShort {};

    explicit SettingsDiskFault(Fault fault);
    ~SettingsDiskFault() override;
    SettingsDiskFault(const SettingsDiskFault &) = delete;
    SettingsDiskFault &operator=(const SettingsDiskFault &) = delete;

    RegularFile::Opened create(QFile &file, const QString &path) override;
    bool write(QFile &file, const QByteArray &bytes) override;
    bool flush(QFile &file) override;
    bool rename(const QString &from, const QString &to) override;

private:
    Fault m_fault;
    QString m_newFile;
};
