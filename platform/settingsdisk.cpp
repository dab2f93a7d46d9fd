/*
 * Routes the settings file's disk steps through one SettingsDisk: the test disk when one is
 * installed, otherwise a function-local real one.
 */
#include "platform/settingsdisk.h"

#include "platform/regularfile.h"

#include <QFile>

namespace {
SettingsDisk *&installed()
{
    static SettingsDisk *disk = nullptr;
    return disk;
}
}

RegularFile::Opened SettingsDisk::create(QFile &file, const QString &path)
{
    return RegularFile::open(file, path, RegularFile::Use::CreateEmpty);
}

bool SettingsDisk::write(QFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

SettingsDisk &SettingsDisk::current()
{
    static SettingsDisk real;
    // Checked on each call, so installing nullptr returns to the real disk at once.
    return installed() ? *installed() : real;
}

void SettingsDisk::install(SettingsDisk *disk)
{
    installed() = disk;
}
