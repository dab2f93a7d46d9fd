#include "platform/largebuffer.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#ifdef Q_OS_WIN
#include <malloc.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

// Memory aligned to a huge page, which Linux is asked to back with huge
// pages (only a hint: without them the memory works the same, slower).
// Windows gives large pages only to programs with a privilege for them, so
// there the alignment is all.
char *allocateAligned(std::size_t capacity)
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

LargeBuffer::~LargeBuffer()
{
    freeAligned(m_memory);
}

void LargeBuffer::reserve(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    if (capacity > std::size_t(-1) - HugePage)
        throw std::bad_alloc();
    const std::size_t rounded = (capacity + HugePage - 1) / HugePage * HugePage;
    char *memory = allocateAligned(rounded);
    if (!memory)
        throw std::bad_alloc();
    if (m_size != 0)
        std::memcpy(memory, m_memory, m_size);
    freeAligned(m_memory);
    m_memory = memory;
    m_capacity = rounded;
}

void LargeBuffer::resize(std::size_t size)
{
    if (size > m_capacity)
        reserve(std::max(size, m_capacity <= std::size_t(-1) / 2 ? 2 * m_capacity : size));
    m_size = size;
}

void LargeBuffer::squeeze()
{
#ifndef Q_OS_WIN
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t kept = (m_size + page - 1) / page * page;
    if (kept >= m_capacity)
        return;
    // No longer to be gathered into huge pages, which would take the room
    // back; pages given back read as zeros when touched again.
    ::madvise(m_memory, m_capacity, MADV_NOHUGEPAGE);
    ::madvise(m_memory + kept, m_capacity - kept, MADV_DONTNEED);
#endif
}
