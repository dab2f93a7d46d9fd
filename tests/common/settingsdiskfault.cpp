/*
 * Injects one chosen disk fault into the settings save. It installs itself as the SettingsDisk
 * hook while alive, and each override either fails as its fault says or passes the call on to the
 * base SettingsDisk.
 */
#include "tests/common/settingsdiskfault.h"

#include "platform/regularfile.h"

#include <QFile>

SettingsDiskFault::SettingsDiskFault(Fault fault) : m_fault(fault)
{
    SettingsDisk::install(this);
}

SettingsDiskFault::~SettingsDiskFault()
{
    SettingsDisk::install(nullptr);
}

RegularFile::Opened SettingsDiskFault::create(QFile &file, const QString &path)
{
    if (m_fault == NoNewFile)
        return RegularFile::Opened::NoRoom;
    const RegularFile::Opened opened = SettingsDisk::create(file, path);
    // Remembered so that flush can fail for this new file only.
    if (opened == RegularFile::Opened::Yes)
        m_newFile = path;
    return opened;
}

bool SettingsDiskFault::write(QFile &file, const QByteArray &bytes)
{
    if (m_fault == NoWriteAtAll)
        return false;
    if (m_fault == NoRoom) {
        // Room is what lies between the position and the current size: with size 10, position 4
        // and 8 bytes to write, room is 6, so 6 bytes are written and false is returned.
        const qint64 room = qMax<qint64>(0, file.size() - file.pos());
        if (room < bytes.size()) {
            SettingsDisk::write(file, bytes.left(room));
            return false;
        }
    }
    return SettingsDisk::write(file, bytes);
}

bool SettingsDiskFault::flush(QFile &file)
{
    if (m_fault == NewFileFlushFails && RegularFile::isSameFile(file, m_newFile))
        return false;
    return SettingsDisk::flush(file);
}

bool SettingsDiskFault::rename(const QString &from, const QString &to)
{
    if (m_fault == CutShort)
        throw SaveCutShort{};
    if (m_fault == RenameFails)
        return false;
    return SettingsDisk::rename(from, to);
}
