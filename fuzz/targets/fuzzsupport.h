#pragma once

#include "tests/common/fatalerrornumber.h"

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

// A FatalError is how the program turns down a bad file, so it is a normal
// outcome of a run: fatalErrorNumber() gives its number, and anything else
// escapes to the fuzzer.
