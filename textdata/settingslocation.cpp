#include "textdata/settingslocation.h"

#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"

#include <QDir>
#include <QFileInfo>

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

bool besideTheProgram()
{
    return !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(SettingsLocation::PackagedMarker)))
        && programFolderWritable();
}

// The program's own configuration folder under XDG_CONFIG_HOME, or
// ~/.config when that is unset or, against the XDG base-directory rules,
// not an absolute path.
QString userFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir(config).filePath(QStringLiteral("divet"));
}

QString userFile()
{
    const QString folder = userFolder();
    const QString file = QDir(folder).filePath(SettingsFile);
    if (!QDir().mkpath(folder))
        throw FatalError::pathFileAccess(file);
    return file;
}

} // namespace

SettingsLocation::Reading SettingsLocation::forReading()
{
    if (besideTheProgram())
        return {ProgramFolder::file(SettingsFile), false};
    const QString user = QDir(userFolder()).filePath(SettingsFile);
    const QString shipped = ProgramFolder::file(SettingsFile);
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
