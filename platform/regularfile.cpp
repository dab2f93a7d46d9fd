/*
 * Opens a path with POSIX flags chosen by the use, then hands the descriptor to a QFile. Failures
 * are sorted into Missing, NoRoom or Refused.
 */
#include "platform/regularfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A quota error counts as no room, like a full disk, where the system defines one.
bool isNoRoom(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

} // namespace

RegularFile::Opened RegularFile::open(QFile &file, const QString &path, Use use)
{
    // O_EXCL with O_CREAT never follows a symbolic link: one standing there,
    // even dangling, makes the creation fail.
    const int flags = use == Use::Read      ? O_RDONLY
                      : use == Use::Rewrite ? O_RDWR
                                            : O_WRONLY | O_CREAT | O_EXCL;
    const int descriptor = open(path, flags);
    if (descriptor < 0) {
        // errno is read straight after the failed open, before any other call can change it.
        if (errno == ENOENT || errno == ENOTDIR)
            return Opened::Missing;
        return isNoRoom(errno) ? Opened::NoRoom : Opened::Refused;
    }
    const QIODevice::OpenMode mode = use == Use::Read      ? QIODevice::ReadOnly
                                     : use == Use::Rewrite ? QIODevice::ReadWrite
                                                           : QIODevice::WriteOnly;
    // AutoCloseHandle makes the QFile own the descriptor. When QFile cannot take it, the
    // descriptor is closed here instead.
    if (!file.open(descriptor, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Opened::Refused;
    }
    return Opened::Yes;
}
