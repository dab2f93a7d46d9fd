#pragma once

#include <QByteArray>
#include <QtGlobal>

// Memory that a database file is read into whole. On a small virtual
// machine the first touch of each fresh 4 KB page costs more than reading
// the bytes, so the memory is 2 MB aligned and the kernel is asked to back
// it with huge pages; and a buffer allocated again for no more bytes than it
// has keeps its memory, so a second read into it finds its pages there.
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

private:
    void release();

    char *m_memory = nullptr;
    size_t m_capacity = 0;
};
