/*
 * Opens a path for reading, rewriting or exclusive creation as a descriptor, then wraps that
 * descriptor in an unbuffered QFile. The result tells whether the file opened, was missing or was
 * refused.
 */
#include "textdata/regularfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

RegularFile::Opened RegularFile::open(QFile &file, const QString &path, Use use)
{
    // O_EXCL with O_CREAT never follows a symbolic link: one standing there,
    // even dangling, makes the creation fail.
    const int flags = use == Use::Read      ? O_RDONLY
                      : use == Use::Rewrite ? O_RDWR
                                            : O_WRONLY | O_CREAT | O_EXCL;
    const int descriptor = open(path, flags);
    // ENOENT or ENOTDIR mean the file or a folder on its path is absent. Any other failure counts
    // as refused, including the EINVAL given for a path that is no regular file.
    if (descriptor < 0)
        return errno == ENOENT || errno == ENOTDIR ? Opened::Missing : Opened::Refused;
    const QIODevice::OpenMode mode = use == Use::Read      ? QIODevice::ReadOnly
                                     : use == Use::Rewrite ? QIODevice::ReadWrite
                                                           : QIODevice::WriteOnly;
    // With AutoCloseHandle, the QFile closes the descriptor when it is closed. If wrapping fails,
    // the QFile owns nothing, so the descriptor is closed here.
    if (!file.open(descriptor, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Opened::Refused;
    }
    return Opened::Yes;
}
