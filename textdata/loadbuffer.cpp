#include "textdata/loadbuffer.h"

#include <cstdlib>
#include <new>
#ifdef Q_OS_WIN
#include <malloc.h>
#else
#include <sys/mman.h>
#endif

namespace {

constexpr size_t HugePage = size_t(2) << 20;

// Memory aligned to a huge page, which Linux is asked to back with huge
// pages (only a hint: without them the memory works the same, slower).
// Windows gives large pages only to programs with a privilege for them, so
// there the alignment is all.
char *allocateAligned(size_t capacity)
{
#ifdef Q_OS_WIN
    return static_cast<char *>(::_aligned_malloc(capacity, HugePage));
#else
    auto *memory = static_cast<char *>(std::aligned_alloc(HugePage, capacity));
    if (memory)
        ::madvise(memory, capacity, MADV_HUGEPAGE);
    return memory;
#endif
}

void freeAligned(char *memory)
{
#ifdef Q_OS_WIN
    ::_aligned_free(memory);
#else
    std::free(memory);
#endif
}

} // namespace

LoadBuffer::~LoadBuffer()
{
    release();
}

void LoadBuffer::allocate(qsizetype size)
{
    const size_t needed = size_t(size);
    if (needed <= m_capacity)
        return;
    release();
    const size_t capacity = (needed + HugePage - 1) / HugePage * HugePage;
    m_memory = allocateAligned(capacity);
    if (!m_memory)
        throw std::bad_alloc();
    m_capacity = capacity;
}

QByteArray LoadBuffer::bytes(qsizetype size) const
{
    Q_ASSERT(size_t(size) <= m_capacity);
    return size == 0 ? QByteArray() : QByteArray::fromRawData(m_memory, size);
}

void LoadBuffer::release()
{
    freeAligned(m_memory);
    m_memory = nullptr;
    m_capacity = 0;
}
