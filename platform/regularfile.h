#pragma once

#include <QString>

class QFile;

// Opening a data file without ever waiting on it. A path that is no regular
// file once links are followed (a FIFO, a device, a folder; on Windows a
// device such as NUL or CON, or a pipe) is refused before it is opened where
// that can be seen, and after it, on the descriptor itself, so a file
// swapped in between is refused too; opening never blocks, so a FIFO can't
// hold the program. The descriptors are the C library's, on Windows too.
namespace RegularFile {

// The descriptor of the regular file at `path`, opened with the open(2)
// `flags` (and `mode` when they create it); -1 with errno set when it can't
// be opened: ENOENT or ENOTDIR when it is missing, EINVAL when it is no
// regular file.
int open(const QString &path, int flags, int mode = 0666);

// The same, read-only and held for exclusive use: while the descriptor is
// open no other program gets the file for exclusive use (on Windows, none
// opens it at all). -1 with errno EWOULDBLOCK when another program holds it.
int openExclusive(const QString &path);

// What a file is opened for through a QFile.
enum class Use {
    Read,        // an existing file, for reading
    Rewrite,     // an existing file, for reading and for writing over its
                 // bytes in place
    CreateEmpty, // a new, empty file: never one already there, nor the
                 // target of a symbolic link standing there
};

enum class Opened { Yes, Missing, NoRoom, Refused };

// Opens the regular file at `path` into `file`, which then owns it. Missing
// when nothing is there (a dangling link counts as missing for Read and
// Rewrite, and as there for CreateEmpty); NoRoom when a new file can't be
// made because its medium is full (no free inode or block, or the user's
// quota spent).
Opened open(QFile &file, const QString &path, Use use);

// Whether the open `file` and the file at `path` are one file on disk, such
// as the same file reached through a hard or a symbolic link.
bool isSameFile(const QFile &file, const QString &path);

// How many names the open `file` has on its disk: more than one when hard
// links lead to it; 0 when the system can't tell.
int nameCount(const QFile &file);

}
