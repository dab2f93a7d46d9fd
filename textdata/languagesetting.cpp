#include "textdata/languagesetting.h"

#include "textdata/codepage1254.h"
#include "textdata/fatalerror.h"
#include "textdata/settingslocation.h"
#include "textdata/settingsrecord.h"
#include "textdata/textstore.h"

#include <QFile>

// Record 1 starts at the first byte: a 16-bit little-endian byte count, then
// the word in code page 1254. Nothing after the word is read, and a write
// never shortens the file.

namespace {

// Opens the settings file, creating it empty when it is missing. A file that
// may only be read still serves for reading.
void openSettings(QFile &file, QIODevice::OpenMode fallback)
{
    if (file.open(QIODevice::ReadWrite))
        return;
    if (fallback != QIODevice::NotOpen && file.exists() && file.open(fallback))
        return;
    throw FatalError::pathFileAccess(file.fileName());
}

} // namespace

void LoadLanguage()
{
    const SettingsLocation::Reading source = SettingsLocation::forReading();
    QFile file(source.path);
    if (source.readOnly) {
        if (!file.open(QIODevice::ReadOnly))
            throw FatalError::pathFileAccess(file.fileName());
    } else {
        openSettings(file, QIODevice::ReadOnly);
    }

    // Bytes missing at the end of the file read as zero, so a file shorter
    // than the length field holds an empty word.
    const QByteArray header = file.read(2);
    const auto lengthByte = [&](int i) { return i < header.size() ? quint8(header[i]) : 0u; };
    const qint64 length = lengthByte(0) | (lengthByte(1) << 8);

    // A stored length larger than the bytes that follow it yields the bytes
    // that are there; the program itself only ever stores five letters.
    const QByteArray word = file.read(length);
    if (file.error() != QFileDevice::NoError)
        throw FatalError::pathFileAccess(file.fileName());

    TextStore::shared().TitleWord = Codepage1254::decode(word);
}

void SaveLanguage()
{
    const std::optional<QByteArray> encoded = SettingsRecord::encode(TextStore::shared().TitleWord);
    if (!encoded)
        throw FatalError::overflow();
    const QByteArray &record = *encoded;

    QFile file(SettingsLocation::forWriting());
    openSettings(file, QIODevice::NotOpen);
    // One write of the whole record at offset 0; the rest of the file stays.
    if (!file.seek(0) || file.write(record) != record.size() || !file.flush())
        throw FatalError::pathFileAccess(file.fileName());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw FatalError::pathFileAccess(file.fileName());
}
