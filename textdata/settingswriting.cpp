/*
 * Saves the settings record in one of two ways. The first writes a fresh temporary file and
 * renames it over the old one. The second overwrites the open file in place and puts the old bytes
 * back when writing fails. removeLeftovers deletes temporary files of this name left in the
 * folder. Every disk step goes through SettingsDisk::current().
 */
#include "textdata/settingswriting.h"

#include "textdata/settingsdisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// "divet.dat.3fa1b2c4.tmp": the file's own name, eight random hexadecimal
// digits, ".tmp".
QString temporaryName(const QString &path)
{
    const QString digits = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return path + QLatin1Char('.') + digits + QStringLiteral(".tmp");
}

QRegularExpression temporaryNames(const QString &path)
{
    return QRegularExpression(QStringLiteral("\\A%1\\.[0-9a-f]{8}\\.tmp\\z")
                                  .arg(QRegularExpression::escape(QFileInfo(path).fileName())));
}

} // namespace

bool SettingsWriting::replaceWhole(const QString &path, const QByteArray &record)
{
    SettingsDisk &disk = SettingsDisk::current();
    const QString temporary = temporaryName(path);
    QFile file;
    if (!disk.create(file, temporary))
        return false;
    // The temporary file takes the old file's permissions, so the rename keeps them.
    if (QFileInfo::exists(path))
        file.setPermissions(QFile::permissions(path));
    bool written = disk.write(file, record) && disk.flush(file);
    file.close();
    // Errors raised by the close are checked too. Only a fully written file is renamed over the
    // old one; after any failure the old file stays as it was and the temporary is removed.
    written = written && file.error() == QFileDevice::NoError && disk.rename(temporary, path);
    if (!written)
        QFile::remove(temporary);
    return written;
}

bool SettingsWriting::rewriteInPlace(QFile &file, const QByteArray &record)
{
    SettingsDisk &disk = SettingsDisk::current();
    // The old size and the bytes the record will cover are kept first, so a failed write can be
    // undone.
    const qint64 size = file.size();
    const QByteArray before = file.read(record.size());
    // The read moved the position past those bytes, so the write must seek back to 0.
    if (file.error() != QFileDevice::NoError || !file.seek(0))
        return false;
    if (disk.write(file, record) && disk.flush(file))
        return true;
    // Whatever went of the record lies where the old bytes were: putting
    // those back, and cutting off what the record added, takes no new room.
    if (size < record.size())
        file.resize(size);
    if (file.seek(0))
        disk.write(file, before);
    return false;
}

void SettingsWriting::removeLeftovers(const QString &path)
{
    const QFileInfo settings(path);
    const QDir folder = settings.dir();
    const QRegularExpression ours = temporaryNames(path);
    // The wildcard only narrows the listing. The regular expression then keeps just names with
    // exactly eight lowercase hexadecimal digits, as temporaryName makes them, so other .tmp files
    // survive.
    const QStringList candidates = folder.entryList({settings.fileName() + QStringLiteral(".*.tmp")},
                                                    QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : candidates)
        if (ours.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}
