#include "textdata/languagesetting.h"

#include "textdata/codepage1254.h"
#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"
#include "textdata/regularfile.h"
#include "textdata/settingslocation.h"
#include "textdata/settingsrecord.h"
#include "textdata/textstore.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Record 1 starts at the first byte: a 16-bit little-endian byte count, then
// the word in code page 1254. Nothing after the word is read, and a write
// never shortens the file.

namespace {

// The settings file must never be the database, as a hard link to it would
// make it: writing the word would overwrite the database's first bytes.
bool isTheDatabase(int descriptor)
{
    struct stat settings {}, database {};
    return ::fstat(descriptor, &settings) == 0
        && ::stat(QFile::encodeName(ProgramFolder::file(QStringLiteral("divette.mdb"))).constData(), &database) == 0
        && settings.st_dev == database.st_dev && settings.st_ino == database.st_ino;
}

// Opens the settings file, creating it empty when it is missing. A file that
// may only be read still serves for reading. Anything but a regular file of
// its own is a settings failure.
void openSettings(QFile &file, QIODevice::OpenMode fallback, bool readOnly = false)
{
    const QString path = file.fileName();
    int descriptor = readOnly ? -1 : RegularFile::open(path, O_RDWR | O_CREAT);
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (descriptor < 0 && (readOnly || fallback == QIODevice::ReadOnly)) {
        descriptor = RegularFile::open(path, O_RDONLY);
        mode = fallback;
    }
    if (descriptor < 0)
        throw FatalError::pathFileAccess(path);
    if (isTheDatabase(descriptor) || !file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw FatalError::pathFileAccess(path);
    }
}

} // namespace

void LoadLanguage()
{
    const SettingsLocation::Reading source = SettingsLocation::forReading();
    QFile file(source.path);
    openSettings(file, QIODevice::ReadOnly, source.readOnly);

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
