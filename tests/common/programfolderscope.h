#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder for one test: every data file is looked up
// in it until the scope ends.
class ProgramFolderScope {
public:
    ProgramFolderScope();
    ~ProgramFolderScope();
    ProgramFolderScope(const ProgramFolderScope &) = delete;
    ProgramFolderScope &operator=(const ProgramFolderScope &) = delete;

    QString path() const { return m_dir.path(); }
    // Full path of a file in the folder.
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file into the folder (bytes as given) and returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
