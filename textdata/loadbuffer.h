#pragma once

#include <QByteArray>
#include <QtGlobal>

// Memory that a database file is read into whole. On a small virtual
// machine the first touch of each fresh 4 KB page costs more than reading
// the bytes, so the memory is 2 MB aligned and the kernel is asked to back
// it with huge pages; and while a `KeepBetweenLoads` lives, the memory of
// one load is handed to the next instead of being freed, so the second load
// of a language application reads into pages that are already there. Only
// the memory is kept: each load reads its bytes again.
class LoadBuffer {
public:
    LoadBuffer() = default;
    ~LoadBuffer();
    LoadBuffer(const LoadBuffer &) = delete;
    LoadBuffer &operator=(const LoadBuffer &) = delete;

    // Room for `size` bytes, its content undefined.
    void allocate(qsizetype size);
    char *data() { return m_memory; }
    // The first `size` bytes, without a copy: valid while the buffer lives
    // and is not allocated again.
    QByteArray bytes(qsizetype size) const;

    // Keeps released memory for the next buffer while it lives.
    class KeepBetweenLoads {
    public:
        KeepBetweenLoads();
        ~KeepBetweenLoads();
        KeepBetweenLoads(const KeepBetweenLoads &) = delete;
        KeepBetweenLoads &operator=(const KeepBetweenLoads &) = delete;
    };

private:
    void release();

    char *m_memory = nullptr;
    size_t m_capacity = 0;
};
