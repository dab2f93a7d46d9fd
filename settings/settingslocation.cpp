#include "settings/settingslocation.h"

#include "errors/fatalerror.h"
#include "platform/platformfolders.h"
#include "platform/programfolder.h"
#include "textdata/datapack.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SettingsFile = QLatin1StringView(DataPack::SettingFileName);

std::optional<bool> &assumedWritable()
{
    static std::optional<bool> writable;
    return writable;
}

bool programFolderWritable()
{
    if (assumedWritable())
        return *assumedWritable();
    return PlatformFolders::writable(ProgramFolder::path());
}

bool holdsMarker(const QString &folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(SettingsLocation::PackagedMarker)));
}

bool besideTheProgram()
{
    return !holdsMarker(ProgramFolder::path()) && programFolderWritable();
}

// The folder that making `folder` writes into: the folder itself when it
// exists, else the first of its parents that does.
QString firstExisting(QString folder)
{
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

// A settings file whose writing would write into an installed program's
// folder, however it is reached: XDG_CONFIG_HOME (on Windows %APPDATA%)
// naming that folder or the one holding it, or a link leading there. Both
// the folder as reached and, for a link, its target's folder count.
bool writesIntoPackagedFolder(const QString &file)
{
    const QString target = QFileInfo(file).canonicalFilePath();
    return holdsMarker(firstExisting(QFileInfo(file).path()))
        || (!target.isEmpty() && holdsMarker(QFileInfo(target).path()));
}

QString userFilePath()
{
    return QDir(PlatformFolders::userSettings()).filePath(SettingsFile);
}

QString userFile()
{
    const QString file = userFilePath();
    if (!QDir().mkpath(QFileInfo(file).path()))
        throw FatalError::pathFileAccess(file);
    return file;
}

} // namespace

SettingsLocation::Reading SettingsLocation::forReading()
{
    if (besideTheProgram())
        return {ProgramFolder::file(SettingsFile), false};
    const QString user = userFilePath();
    const QString shipped = ProgramFolder::file(SettingsFile);
    if (!QFileInfo(user).exists() && !QFileInfo(user).isSymLink() && QFileInfo::exists(shipped))
        return {shipped, true};
    if (writesIntoPackagedFolder(user))
        return {user, true};
    return {userFile(), false};
}

QString SettingsLocation::forWriting()
{
    const bool beside = besideTheProgram();
    const QString file = beside ? ProgramFolder::file(SettingsFile) : userFilePath();
    if (writesIntoPackagedFolder(file))
        throw FatalError::pathFileAccess(file);
    return beside ? file : userFile();
}

void SettingsLocation::assumeProgramFolderWritable(std::optional<bool> writable)
{
    assumedWritable() = writable;
}
