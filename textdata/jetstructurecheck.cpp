#include "textdata/jetstructurecheck.h"

#include <QtEndian>
#include <optional>
#include <unordered_set>

namespace {

// Row offsets on a data page carry flags in their top bits.
constexpr unsigned RowOffsetMask = 0x1FFF;
constexpr unsigned DeletedRowFlag = 0x4000;
// libmdb gives up on rows numbered past this on any page.
constexpr int LastRowLibmdbReads = 1000;
// A memo cell: 3 bytes of length, a byte of kind, then the first link.
constexpr int MemoFieldSize = 12;
constexpr unsigned char MemoPageChain = 0x00;

unsigned readU16(const unsigned char *bytes) { return qFromLittleEndian<quint16>(bytes); }
quint32 readU32(const unsigned char *bytes) { return qFromLittleEndian<quint32>(bytes); }

// libmdb reads the type byte of a table's usage map before anything else,
// even when the map is empty and there is no byte to read.
bool usageMapIsSound(const MdbTableDef *table)
{
    return table->map_sz >= 1 && table->usage_map;
}

// The position of one row on a page, as mdb_find_row works it out; nothing
// when libmdb skips the row.
struct RowPlace {
    unsigned start;
    unsigned size;
};

std::optional<RowPlace> rowPlace(const unsigned char *page, int pageSize, int rowCountOffset, int row)
{
    const unsigned start = readU16(page + rowCountOffset + 2 + row * 2);
    const unsigned next =
        row == 0 ? unsigned(pageSize) : readU16(page + rowCountOffset + row * 2) & RowOffsetMask;
    const unsigned offset = start & RowOffsetMask;
    if (offset >= unsigned(pageSize) || offset > next || next > unsigned(pageSize) || offset == next)
        return std::nullopt;
    if (start & DeletedRowFlag)
        return std::nullopt;
    return RowPlace{offset, next - offset};
}

// A Jet 3 row ends with its null mask, the count of variable columns, a jump
// table and the one-byte offsets of the variable columns, read downwards from
// the end of the row. libmdb finds where those offsets start and reads one
// per variable column without checking that they stay on the page: the same
// arithmetic here, in the same unsigned ints, tells whether they would.
bool jet3RowCanBeCracked(const unsigned char *page, int pageSize, RowPlace place)
{
    const unsigned rowEnd = place.start + place.size - 1;
    const unsigned nullMaskSize = (page[place.start] + 7u) / 8u;
    if (nullMaskSize >= rowEnd)
        return true; // libmdb refuses the row before reading further
    const unsigned variableColumns = page[rowEnd - nullMaskSize];
    unsigned jumps = (place.size - 1) / 256;
    const unsigned offsetsStart = rowEnd - nullMaskSize - jumps - 1;
    if ((offsetsStart - place.start - variableColumns) / 256 < jumps)
        --jumps;
    if (nullMaskSize + jumps + 1 > rowEnd)
        return true; // refused as well
    return offsetsStart >= variableColumns && offsetsStart < unsigned(pageSize);
}

bool jet3RowsCanBeCracked(MdbHandle *mdb, const MdbTableDef *table, std::size_t fileSize)
{
    if (table->num_var_cols == 0)
        return true; // rows without variable columns have no offsets to read
    const int pageSize = int(mdb->fmt->pg_size);
    const int rowCountOffset = mdb->fmt->row_count_offset;
    const unsigned char *page = mdb->alt_pg_buf;
    for (unsigned long number = 1; number * pageSize <= fileSize; ++number) {
        if (mdb_read_alt_pg(mdb, number) != pageSize)
            return false;
        if (page[0] != MDB_PAGE_DATA || qint32(readU32(page + 4)) != qint64(table->entry->table_pg))
            continue;
        const int rows = int(readU16(page + rowCountOffset));
        for (int row = 0; row < rows && row <= LastRowLibmdbReads; ++row) {
            const auto place = rowPlace(page, pageSize, rowCountOffset, row);
            if (place && !jet3RowCanBeCracked(page, pageSize, *place))
                return false;
        }
    }
    return true;
}

} // namespace

bool JetStructureCheck::tableCanBeWalked(MdbHandle *mdb, const MdbTableDef *table, std::size_t fileSize)
{
    if (!usageMapIsSound(table))
        return false;
    return !IS_JET3(mdb) || jet3RowsCanBeCracked(mdb, table, fileSize);
}

// A long memo is a chain of rows on long-value pages, each starting with the
// page and row of the next. libmdb follows the chain until a link is zero or
// the memo's stated length is reached; a chain that comes back to a row it
// has read, with nothing in that row to count, is followed for ever.
bool JetStructureCheck::memoChainEnds(MdbHandle *mdb, const unsigned char *field, int size)
{
    if (size < MemoFieldSize)
        return true;
    const quint32 length = readU32(field);
    if (field[3] != MemoPageChain)
        return true; // in the row itself, in one row, or a kind libmdb leaves empty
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
