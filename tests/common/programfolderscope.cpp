/*
 * Redirects the program folder to a fresh temporary directory for one scope, and reads and writes
 * files there.
 */
#include "tests/common/programfolderscope.h"

#include "platform/programfolder.h"

#include <QFile>
#include <stdexcept>

ProgramFolderScope::ProgramFolderScope()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary program folder");
    ProgramFolder::redirect(m_dir.path());
}

ProgramFolderScope::~ProgramFolderScope()
{
    // The member directory is destroyed after this body runs, so the redirection ends before
    // QTemporaryDir removes the folder.
    ProgramFolder::redirect(QString());
}

QString ProgramFolderScope::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile out(file(name));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
    return out.fileName();
}

QByteArray ProgramFolderScope::readFile(const QString &name) const
{
    QFile in(file(name));
    // A missing file reads as empty bytes, the same as an empty file.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}
