#include "textdata/regularfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int RegularFile::open(const QString &path, int flags, int mode)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat status {};
    if (::stat(nativePath.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int descriptor = ::open(nativePath.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (descriptor < 0)
        return -1;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

RegularFile::Opened RegularFile::open(QFile &file, const QString &path, Use use)
{
    // O_EXCL with O_CREAT never follows a symbolic link: one standing there,
    // even dangling, makes the creation fail.
    const int flags = use == Use::Read      ? O_RDONLY
                      : use == Use::Rewrite ? O_WRONLY
                                            : O_WRONLY | O_CREAT | O_EXCL;
    const int descriptor = open(path, flags);
    if (descriptor < 0)
        return errno == ENOENT || errno == ENOTDIR ? Opened::Missing : Opened::Refused;
    const QIODevice::OpenMode mode = use == Use::Read ? QIODevice::ReadOnly : QIODevice::WriteOnly;
    if (!file.open(descriptor, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Opened::Refused;
    }
    return Opened::Yes;
}

bool RegularFile::isSameFile(const QFile &file, const QString &path)
{
    struct stat opened {}, other {};
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &other) == 0
        && opened.st_dev == other.st_dev && opened.st_ino == other.st_ino;
}
