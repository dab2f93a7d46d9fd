/*
 * Flushes through FlushFileBuffers on the handle behind the C runtime descriptor, and renames
 * through MoveFileExW.
 */
#include "platform/settingsdisk.h"

#include <QDir>
#include <QFile>
#include <io.h>
#include <windows.h>

bool SettingsDisk::flush(QFile &file)
{
    return ::FlushFileBuffers(HANDLE(::_get_osfhandle(file.handle())));
}

// Unlike QFile::rename, which never replaces a file already there.
bool SettingsDisk::rename(const QString &from, const QString &to)
{
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk.
    return ::MoveFileExW(QDir::toNativeSeparators(from).toStdWString().c_str(),
                         QDir::toNativeSeparators(to).toStdWString().c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
