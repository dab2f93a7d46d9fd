/*
 * Makes each special file with POSIX calls on the encoded path. The pipe for LinkToFifo sits
 * beside the link, named as the path plus ".pipe". A failing step gives false, such as when the
 * name already exists.
 */
#include "tests/common/specialfiles.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

bool makeSpecialFile(const QString &path, SpecialFile kind)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case SpecialFile::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0;
    case SpecialFile::LinkToFifo: {
        const QByteArray pipe = native + ".pipe";
        return ::mkfifo(pipe.constData(), 0600) == 0 && ::symlink(pipe.constData(), native.constData()) == 0;
    }
    case SpecialFile::LinkToZeroDevice:
        return ::symlink("/dev/zero", native.constData()) == 0;
    }
    return false;
}
