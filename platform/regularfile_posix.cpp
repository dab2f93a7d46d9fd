/*
 * Implements the descriptor opens on POSIX: a stat of the path refuses a non-regular file before
 * open, and an fstat of the open descriptor refuses one swapped in afterwards. openExclusive
 * builds on open and adds a non-blocking flock, while isSameFile and nameCount read the stat of
 * the QFile's descriptor.
 */
#include "platform/regularfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int RegularFile::open(const QString &path, int flags, int mode)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat status {};
    // A failing stat refuses nothing here: the open below then reports ENOENT or ENOTDIR itself.
    if (::stat(nativePath.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // O_NONBLOCK keeps a FIFO swapped in after the stat from holding the open; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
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

int RegularFile::openExclusive(const QString &path)
{
    const int descriptor = open(path, O_RDONLY);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Any flock failure other than a held lock is reported as EACCES.
        const int error = errno == EWOULDBLOCK ? EWOULDBLOCK : EACCES;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

bool RegularFile::isSameFile(const QFile &file, const QString &path)
{
    struct stat opened {}, other {};
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &other) == 0
        && opened.st_dev == other.st_dev && opened.st_ino == other.st_ino;
}

int RegularFile::nameCount(const QFile &file)
{
    struct stat status {};
    return ::fstat(file.handle(), &status) == 0 ? int(status.st_nlink) : 0;
}
