#include "platform/platformfolders.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <unistd.h>

// Under XDG_CONFIG_HOME, or ~/.config when that is unset or, against the XDG
// base-directory rules, not an absolute path.
QString PlatformFolders::userSettings()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir(config).filePath(QStringLiteral("divet"));
}

bool PlatformFolders::writable(const QString &folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}
