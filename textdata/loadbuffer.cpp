#include "textdata/loadbuffer.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr size_t HugePage = size_t(2) << 20;

// Memory released while a keeper lived, for the next buffer.
struct KeptMemory {
    char *memory = nullptr;
    size_t capacity = 0;
    int keepers = 0;

    void drop()
    {
        std::free(memory);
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
    m_memory = static_cast<char *>(std::aligned_alloc(HugePage, capacity));
    if (!m_memory)
        throw std::bad_alloc();
    m_capacity = capacity;
    // Only a hint: without huge pages the memory works the same, slower.
    ::madvise(m_memory, m_capacity, MADV_HUGEPAGE);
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
    std::free(m_memory);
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
