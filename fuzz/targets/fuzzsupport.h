#pragma once

#include "textdata/fatalerror.h"

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// A program folder of its own for one fuzzer process, in memory where the
// machine allows (/dev/shm): every data file the program reads is looked up
// there while the object lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Replaces the file `name` with exactly these bytes; aborts when it
    // can't, since a run on stale bytes would prove nothing.
    void write(const QString &name, const std::uint8_t *data, std::size_t size) const;

private:
    QTemporaryDir m_dir;
};

// Runs one reader. A FatalError is how the program turns down a bad file,
// so it is a normal outcome; anything else escapes to the fuzzer. Returns
// the error's number, 0 when the read succeeds.
template <typename Reader>
int readExpectingFatalErrors(Reader &&read)
{
    try {
        read();
    } catch (const FatalError &e) {
        return e.number();
    }
    return 0;
}
