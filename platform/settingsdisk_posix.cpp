/*
 * Flushes through fsync on the descriptor and renames through std::rename, which replaces an
 * existing target.
 */
#include "platform/settingsdisk.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

bool SettingsDisk::flush(QFile &file)
{
    return ::fsync(file.handle()) == 0;
}

bool SettingsDisk::rename(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
