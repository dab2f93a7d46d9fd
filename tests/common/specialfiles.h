#pragma once

#include <QString>

// Things that stand where a data file belongs but are no regular file, for
// the tests that check each is refused without the program waiting on it.
enum class SpecialFile {
    Fifo,            // a named pipe nobody writes to: reading it would wait for ever
    LinkToFifo,      // a symbolic link to such a pipe
    LinkToZeroDevice // a symbolic link to /dev/zero, endless zeros
};

// Creates `kind` at `path`; false when it can't.
bool makeSpecialFile(const QString &path, SpecialFile kind);
