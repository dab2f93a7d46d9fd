#include "textdata/settingslocation.h"

#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace {

const QString SettingsFile = QStringLiteral("divet.dat");

std::optional<bool> &assumedWritable()
{
    static std::optional<bool> writable;
    return writable;
}

// Only a folder that refuses writing counts as read-only; any other trouble
// with it (such as a folder that is gone) surfaces where the file is opened.
bool programFolderWritable()
{
    if (assumedWritable())
        return *assumedWritable();
    if (::access(QFile::encodeName(ProgramFolder::path()).constData(), W_OK) == 0)
        return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

// The program's own configuration folder, as QStandardPaths::AppConfigLocation
// names it for a program called divet, whatever the application object says.
QString userFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        throw FatalError::pathFileAccess(SettingsFile);
    return QDir(config).filePath(QStringLiteral("divet"));
}

QString userFile()
{
    const QString folder = userFolder();
    if (!QDir().mkpath(folder))
        throw FatalError::pathFileAccess(folder);
    return QDir(folder).filePath(SettingsFile);
}

} // namespace

SettingsLocation::Reading SettingsLocation::forReading()
{
    if (programFolderWritable())
        return {ProgramFolder::file(SettingsFile), false};
    const QString user = QDir(userFolder()).filePath(SettingsFile);
    const QString shipped = ProgramFolder::file(SettingsFile);
    if (!QFileInfo::exists(user) && QFileInfo::exists(shipped))
        return {shipped, true};
    return {userFile(), false};
}

QString SettingsLocation::forWriting()
{
    if (programFolderWritable())
        return ProgramFolder::file(SettingsFile);
    return userFile();
}

void SettingsLocation::assumeProgramFolderWritable(std::optional<bool> writable)
{
    assumedWritable() = writable;
}
