#include "textdata/jetstructurecheck.h"

#include <QtEndian>
#include <unordered_set>

namespace {

// A memo cell: 3 bytes of length, a byte of kind, then the first link.
constexpr int MemoFieldSize = 12;
constexpr unsigned char MemoPageChain = 0x00;

quint32 readU32(const unsigned char *bytes) { return qFromLittleEndian<quint32>(bytes); }

} // namespace

// libmdb reads the type byte of a table's usage map before anything else,
// even when the map is an empty row and there is no byte to read.
bool JetStructureCheck::tableCanBeWalked(const MdbTableDef *table)
{
    return table->map_sz >= 1 && table->usage_map;
}

// A long memo is a chain of rows on long-value pages, each starting with the
// page and row of the next. libmdb collects the chain into a buffer of the
// memo's stated length and follows it until a link is zero or that length is
// reached. A chain that comes back to a row it has read, with nothing in that
// row to count, is followed for ever; and for a stated length of 0 there is
// no buffer at all, so the text handed back is memory never written.
bool JetStructureCheck::memoCanBeRead(MdbHandle *mdb, const unsigned char *field, int size)
{
    if (size < MemoFieldSize)
        return true;
    const quint32 length = readU32(field);
    if (field[3] != MemoPageChain)
        return true; // in the row itself, in one row, or a kind libmdb leaves empty
    if (length == 0)
        return false;
    std::unordered_set<qint32> visited;
    quint64 collected = 0;
    qint32 link = qint32(readU32(field + 4));
    do { // the first link is followed even when it is zero
        if (!visited.insert(link).second)
            return false;
        void *page = nullptr;
        int start = 0;
        size_t rowSize = 0;
        if (mdb_find_pg_row(mdb, link, &page, &start, &rowSize) != 0)
            return true; // libmdb gives up on a link it can't find
        if (rowSize < 4 || collected + rowSize - 4 > length)
            return true;
        collected += rowSize - 4;
        link = qint32(readU32(static_cast<const unsigned char *>(page) + start));
    } while (link != 0);
    return true;
}
