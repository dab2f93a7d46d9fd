#include "textdata/loadbuffer.h"

#include <cstdlib>
#include <new>
#include <utility>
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

// Memory released while a keeper lived, for the next buffer.
struct KeptMemory {
    char *memory = nullptr;
    size_t capacity = 0;
    int keepers = 0;

    void drop()
    {
        freeAligned(memory);
        memory = nullptr;
        capacity = 0;
    }
};

KeptMemory &kept()
{
    static KeptMemory memory;
    return memory;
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
    KeptMemory &spare = kept();
    if (spare.memory && spare.capacity >= needed) {
        m_memory = std::exchange(spare.memory, nullptr);
        m_capacity = std::exchange(spare.capacity, 0);
        return;
    }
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
    KeptMemory &spare = kept();
    if (spare.keepers > 0 && m_capacity > spare.capacity) {
        std::swap(spare.memory, m_memory);
        std::swap(spare.capacity, m_capacity);
    }
    freeAligned(m_memory);
    m_memory = nullptr;
    m_capacity = 0;
}

LoadBuffer::KeepBetweenLoads::KeepBetweenLoads()
{
    ++kept().keepers;
}

LoadBuffer::KeepBetweenLoads::~KeepBetweenLoads()
{
    if (--kept().keepers == 0)
        kept().drop();
}
