#pragma once

#include <QString>

// Opening a data file without ever waiting on it. A path that is no regular
// file once links are followed (a FIFO, a device, a folder) is refused
// before it is opened where that can be seen, and after it, on the
// descriptor itself, so a file swapped in between is refused too; opening
// never blocks, so a FIFO can't hold the program.
namespace RegularFile {

// The descriptor of the regular file at `path`, opened with the open(2)
// `flags` (and `mode` when they create it); -1 with errno set when it can't
// be opened: ENOENT or ENOTDIR when it is missing, EINVAL when it is no
// regular file.
int open(const QString &path, int flags, int mode = 0666);

}
