/*
 * A folder set by redirect, kept in a function-local static, replaces the executable's folder
 * while it is non-empty.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridden()
{
    static QString folder;
    return folder;
}
}

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFolder::file(const QString &name)
{
    return QDir(path()).filePath(name);
}

void ProgramFolder::redirect(const QString &folder)
{
    overridden() = folder;
}
