#pragma once

#include <cstddef>

// Bytes in one block of memory that is filled soon after it is taken, such
// as a database file read whole or the texts loaded from it. On a small
// virtual machine the first touch of each fresh 4 KB page costs more than
// writing its bytes, so the memory is aligned to a huge page (2 MB) and
// Linux is asked to back it with huge pages; room left over once the bytes
// are in can be given back to the system. Growing within the room copies
// nothing, so a buffer filled again with no more bytes finds its pages there.
class LargeBuffer {
public:
    LargeBuffer() = default;
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer &) = delete;
    LargeBuffer &operator=(const LargeBuffer &) = delete;

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    char *data() { return m_memory; }
    const char *data() const { return m_memory; }

    // Room for `capacity` bytes in all; the bytes held are kept. Raises
    // std::bad_alloc.
    void reserve(std::size_t capacity);
    // Holds `size` bytes: those held before, up to `size`, are kept; the
    // bytes beyond them are undefined until written. The room grows by
    // doubling. Raises std::bad_alloc.
    void resize(std::size_t size);
    // The room beyond the bytes held goes back to the system (Linux); the
    // buffer may grow into it again.
    void squeeze();

private:
    char *m_memory = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
