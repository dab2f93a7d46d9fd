#include "settings/languagesetting.h"

#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "platform/regularfile.h"
#include "platform/settingsdisk.h"
#include "settings/settingslocation.h"
#include "settings/settingsrecord.h"
#include "settings/settingswriting.h"
#include "textdata/datapack.h"
#include "textdata/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// The record (settingsrecord.h) is the file's first bytes; a write never
// shortens the file.

namespace {

// The program's other files, which the settings file must never be, as a
// hard or symbolic link would make it: writing the word would overwrite
// their first bytes. The program folder's copy counts among them when the
// setting is kept elsewhere.
QStringList programFiles(const QString &settings)
{
    QStringList files{ProgramFolder::file(QLatin1StringView(DataPack::DatabaseFileName)),
                      ProgramFolder::file(QLatin1StringView(DataPack::SuraInfoFileName))};
    if (QCoreApplication::instance())
        files.append(QCoreApplication::applicationFilePath());
    const QString shipped = ProgramFolder::file(QLatin1StringView(DataPack::SettingFileName));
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

// What the program itself writes into the settings file: nothing yet (the
// first start creates it empty), or one of the two title words, whatever
// follows it. Damaged or foreign content is none of that.
bool holdsSettingRecord(QFile &file)
{
    const QByteArray start = file.read(16);
    if (file.error() != QFileDevice::NoError || !file.seek(0))
        return false;
    return start.isEmpty() || start.startsWith(*SettingsRecord::encode(TitleWords::Turkish))
        || start.startsWith(*SettingsRecord::encode(TitleWords::English));
}

// A settings file that is a link, symbolic or hard, may be some other file
// of the user's: writing the word would overwrite its first bytes. Only a
// file holding what the program writes is taken through a link. A file of
// its own is the settings file whatever it holds.
void refuseLinkToAnotherFile(QFile &file, const QString &path)
{
    const bool linked = QFileInfo(path).isSymLink() || RegularFile::nameCount(file) > 1;
    if (linked && !holdsSettingRecord(file))
        throw FatalError::pathFileAccess(path);
}

// Opens the existing settings file for `use`; false when nothing is there.
// A settings file that is no regular file of its own is a settings failure.
bool openExisting(QFile &file, const QString &path, RegularFile::Use use)
{
    switch (RegularFile::open(file, path, use)) {
    case RegularFile::Opened::Yes:
        refuseProgramFiles(file, path);
        refuseLinkToAnotherFile(file, path);
        return true;
    case RegularFile::Opened::Missing:
        // A symbolic link leading nowhere: writing would create its target,
        // wherever it points.
        if (QFileInfo(path).isSymLink())
            throw FatalError::pathFileAccess(path);
        return false;
    case RegularFile::Opened::NoRoom:
    case RegularFile::Opened::Refused:
        break;
    }
    throw FatalError::pathFileAccess(path);
}

// A missing settings file is created empty, as the first start leaves it.
// On a medium with no room for a new file it stays missing: that holds no
// language either, and the save of a language chosen later reports the
// fault if it is still there.
void createEmpty(const QString &path)
{
    QFile file;
    switch (SettingsDisk::current().create(file, path)) {
    case RegularFile::Opened::Yes:
    case RegularFile::Opened::NoRoom:
        return;
    case RegularFile::Opened::Missing:
    case RegularFile::Opened::Refused:
        break;
    }
    throw FatalError::pathFileAccess(path);
}

} // namespace

QString LoadLanguage()
{
    const SettingsLocation::Reading source = SettingsLocation::forReading();
    QFile file;
    if (!openExisting(file, source.path, RegularFile::Use::Read)) {
        if (source.readOnly)
            throw FatalError::pathFileAccess(source.path);
        createEmpty(source.path);
        return QString();
    }

    const std::optional<QString> word = SettingsRecord::read(file);
    if (!word)
        throw FatalError::pathFileAccess(source.path);
    return *word;
}

// The record is written so that a failed save leaves the file as it was:
// - A file no longer than the record is replaced whole: a new file holding
//   the record, renamed over it.
// - A longer file keeps everything after the record as it is, unread; the
//   record is written over its first bytes in place, so a save costs the
//   same however long the file is (copying a 300 MB file to replace it
//   would not). A symbolic link's target is written in place too, so that
//   the link stays where the user put it.
// - Where the replacement fails at any step (a medium with no room or no
//   new file, a failed write, flush or rename), the record is written in
//   place: it takes no new room in a file at least as long as the record,
//   so a full medium still takes it. Only when that fails too is the save a
//   fatal error, with the old bytes put back.
// A file that already starts with the record is not written at all.
void SaveLanguage(Language language)
{
    const std::optional<QByteArray> encoded = SettingsRecord::encode(TitleWords::of(language));
    if (!encoded)
        throw FatalError::overflow();
    const QByteArray &record = *encoded;

    const QString path = SettingsLocation::forWriting();
    qint64 size = 0;
    QByteArray start;
    QFile old;
    const bool existed = openExisting(old, path, RegularFile::Use::Read);
    if (existed) {
        size = old.size();
        start = old.read(record.size());
        if (old.error() != QFileDevice::NoError)
            throw FatalError::pathFileAccess(path);
        // Windows renames nothing over a file that is still open.
        old.close();
    }
    SettingsWriting::removeLeftovers(path);
    if (existed && start == record)
        return;

    const bool wholeFile = !existed || (size <= record.size() && !QFileInfo(path).isSymLink());
    if (wholeFile && SettingsWriting::replaceWhole(path, record))
        return;
    QFile file;
    if (!openExisting(file, path, RegularFile::Use::Rewrite) || !SettingsWriting::rewriteInPlace(file, record))
        throw FatalError::pathFileAccess(path);
}
