#include "settings/settingswriting.h"

#include "platform/settingsdisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int RandomDigits = 8;
const QLatin1StringView TemporaryEnding(".tmp");

// "divet.dat.3fa1b2c4.tmp": the file's own name, eight random hexadecimal
// digits, ".tmp".
QString temporaryName(const QString &path)
{
    const QString digits =
        QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), RandomDigits, 16, QLatin1Char('0'));
    return path + QLatin1Char('.') + digits + TemporaryEnding;
}

// Whether `name` is one that temporaryName gives a new file beside the file
// named `settingsName`. Matched by hand: a regular expression would load
// and compile a pattern engine on every save.
bool isTemporaryName(QStringView name, QStringView settingsName)
{
    if (name.size() != settingsName.size() + 1 + RandomDigits + TemporaryEnding.size()
        || !name.startsWith(settingsName) || name[settingsName.size()] != QLatin1Char('.')
        || !name.endsWith(TemporaryEnding))
        return false;
    const QStringView digits = name.mid(settingsName.size() + 1, RandomDigits);
    return std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

} // namespace

bool SettingsWriting::replaceWhole(const QString &path, const QByteArray &record)
{
    SettingsDisk &disk = SettingsDisk::current();
    const QString temporary = temporaryName(path);
    QFile file;
    if (disk.create(file, temporary) != RegularFile::Opened::Yes)
        return false;
    if (QFileInfo::exists(path))
        file.setPermissions(QFile::permissions(path));
    bool written = disk.write(file, record) && disk.flush(file);
    file.close();
    written = written && file.error() == QFileDevice::NoError && disk.rename(temporary, path);
    if (!written)
        QFile::remove(temporary);
    return written;
}

bool SettingsWriting::rewriteInPlace(QFile &file, const QByteArray &record)
{
    SettingsDisk &disk = SettingsDisk::current();
    const qint64 size = file.size();
    const QByteArray before = file.read(record.size());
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
    // No name filter: QDir matches those through regular expressions.
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : names)
        if (isTemporaryName(name, settings.fileName()))
            QFile::remove(folder.filePath(name));
}
