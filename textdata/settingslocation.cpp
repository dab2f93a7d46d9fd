/*
 * Picks where the settings file is read and written. It goes beside the program when that folder
 * is writable and carries no packaged marker; otherwise it goes in the user's settings folder.
 * Until the user's file exists, the program folder's copy is read in its place.
 */
#include "textdata/settingslocation.h"

#include "textdata/fatalerror.h"
#include "textdata/platformfolders.h"
#include "textdata/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SettingsFile = QStringLiteral("divet.dat");

std::optional<bool> &assumedWritable()
{
    // An empty optional means the real permission check decides; tests fill it to override that
    // check.
    static std::optional<bool> writable;
    return writable;
}

bool programFolderWritable()
{
    if (assumedWritable())
        return *assumedWritable();
    return PlatformFolders::writable(ProgramFolder::path());
}

bool besideTheProgram()
{
    // The marker wins over permissions: with it present, the program folder is never chosen, even
    // when it is writable.
    return !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(SettingsLocation::PackagedMarker)))
        && programFolderWritable();
}

QString userFile()
{
    const QString folder = PlatformFolders::userSettings();
    const QString file = QDir(folder).filePath(SettingsFile);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw FatalError::pathFileAccess(file);
    return file;
}

} // namespace

SettingsLocation::Reading SettingsLocation::forReading()
{
    if (besideTheProgram())
        return {ProgramFolder::file(SettingsFile), false};
    const QString user = QDir(PlatformFolders::userSettings()).filePath(SettingsFile);
    const QString shipped = ProgramFolder::file(SettingsFile);
    // A dangling symbolic link at the user's path makes exists() false but isSymLink() true, so it
    // still counts as the user's file and the shipped copy is not read.
    if (!QFileInfo(user).exists() && !QFileInfo(user).isSymLink() && QFileInfo::exists(shipped))
        return {shipped, true};
    return {userFile(), false};
}

QString SettingsLocation::forWriting()
{
    if (besideTheProgram())
        return ProgramFolder::file(SettingsFile);
    return userFile();
}

void SettingsLocation::assumeProgramFolderWritable(std::optional<bool> writable)
{
    assumedWritable() = writable;
}
