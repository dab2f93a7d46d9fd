#include "textdata/languagesetting.h"

#include "textdata/codepage.h"
#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"
#include "textdata/regularfile.h"
#include "textdata/settingslocation.h"
#include "textdata/settingsrecord.h"
#include "textdata/textstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Record 1 starts at the first byte: a 16-bit little-endian byte count, then
// the word in code page 1254. Nothing after the word is read, and a write
// never shortens the file.

namespace {

// The program's other files, which the settings file must never be, as a
// hard or symbolic link would make it: writing the word would overwrite
// their first bytes. The program folder's copy counts among them when the
// setting is kept elsewhere.
QStringList programFiles(const QString &settings)
{
    QStringList files{ProgramFolder::file(QStringLiteral("divette.mdb")),
                      ProgramFolder::file(QStringLiteral("sureler.dat"))};
    if (QCoreApplication::instance())
        files.append(QCoreApplication::applicationFilePath());
    const QString shipped = ProgramFolder::file(QStringLiteral("divet.dat"));
    if (settings != shipped)
        files.append(shipped);
    return files;
}

void refuseProgramFiles(const QFile &file, const QString &path)
{
    for (const QString &other : programFiles(path))
        if (RegularFile::isSameFile(file, other))
            throw FatalError::pathFileAccess(path);
}

// Opens the existing settings file for `use`; false when nothing is there.
// A settings file that is no regular file of its own is a settings failure.
bool openExisting(QFile &file, const QString &path, RegularFile::Use use)
{
    switch (RegularFile::open(file, path, use)) {
    case RegularFile::Opened::Yes:
        refuseProgramFiles(file, path);
        return true;
    case RegularFile::Opened::Missing:
        // A symbolic link leading nowhere: writing would create its target,
        // wherever it points.
        if (QFileInfo(path).isSymLink())
            throw FatalError::pathFileAccess(path);
        return false;
    case RegularFile::Opened::Refused:
        break;
    }
    throw FatalError::pathFileAccess(path);
}

void createEmpty(const QString &path)
{
    QFile file;
    if (RegularFile::open(file, path, RegularFile::Use::CreateEmpty) != RegularFile::Opened::Yes)
        throw FatalError::pathFileAccess(path);
}

// The whole new file: the record, then whatever the old file holds beyond it.
bool writeReplacement(QSaveFile &replacement, const QByteArray &record, QFile *old)
{
    if (replacement.write(record) != record.size())
        return false;
    if (old && old->size() > record.size()) {
        if (!old->seek(record.size()))
            return false;
        while (!old->atEnd()) {
            const QByteArray piece = old->read(64 * 1024);
            if (piece.isEmpty() || replacement.write(piece) != piece.size())
                return false;
        }
    }
    return replacement.flush();
}

// Where the folder takes no new file, such as a medium with no room left:
// the record written over the start of the existing file, as the file was
// written before it was replaced whole.
void rewriteInPlace(const QString &path, const QByteArray &record)
{
    QFile file;
    if (!openExisting(file, path, RegularFile::Use::Rewrite) || file.write(record) != record.size())
        throw FatalError::pathFileAccess(path);
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw FatalError::pathFileAccess(path);
}

} // namespace

void LoadLanguage()
{
    const SettingsLocation::Reading source = SettingsLocation::forReading();
    QFile file;
    if (!openExisting(file, source.path, RegularFile::Use::Read)) {
        if (source.readOnly)
            throw FatalError::pathFileAccess(source.path);
        createEmpty(source.path);
        TextStore::shared().TitleWord.clear();
        return;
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
        throw FatalError::pathFileAccess(source.path);

    TextStore::shared().TitleWord = CodePage::decode(CodePage::WindowsTurkish, word);
}

// The file is replaced whole or not at all: a failed write leaves the old
// file as it was (or absent), never an empty or half-written one.
void SaveLanguage()
{
    const std::optional<QByteArray> encoded = SettingsRecord::encode(TextStore::shared().TitleWord);
    if (!encoded)
        throw FatalError::overflow();
    const QByteArray &record = *encoded;

    const QString path = SettingsLocation::forWriting();
    QFile old;
    const bool existed = openExisting(old, path, RegularFile::Use::Read);

    QSaveFile replacement(path);
    if (!replacement.open(QIODevice::WriteOnly)) {
        if (!existed)
            throw FatalError::pathFileAccess(path);
        old.close();
        rewriteInPlace(path, record);
        return;
    }
    if (!writeReplacement(replacement, record, existed ? &old : nullptr))
        replacement.cancelWriting();
    // Windows renames nothing over a file that is still open.
    old.close();
    if (!replacement.commit())
        throw FatalError::pathFileAccess(path);
}
