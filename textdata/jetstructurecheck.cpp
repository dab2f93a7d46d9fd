#include "textdata/jetstructurecheck.h"

#include <QtEndian>

namespace {

// A usage map starts with a byte of kind. Kind 0 holds a first page and a
// bitmap of the pages after it; kind 1 holds the numbers of map pages, each
// a bitmap (after 4 bytes of header) of its share of the file's pages.
constexpr unsigned char InlineMap = 0;
constexpr unsigned char PageMap = 1;
constexpr int InlineMapHeader = 5;
constexpr int MapPageHeader = 4;

quint32 readU32(const unsigned char *bytes) { return qFromLittleEndian<quint32>(bytes); }

// The highest page whose bit is set in the bitmap, counting from `first`;
// -1 when none is.
qint64 lastPageOf(const unsigned char *bitmap, qint64 bytes, qint64 first)
{
    for (qint64 i = bytes - 1; i >= 0; --i)
        if (bitmap[i])
            for (int bit = 7; bit >= 0; --bit)
                if (bitmap[i] & (1 << bit))
                    return first + i * 8 + bit;
    return -1;
}

} // namespace

const unsigned char *JetStructureCheck::page(MdbHandle *mdb, QByteArrayView file, quint32 number)
{
    const qint64 pageSize = mdb->fmt->pg_size;
    if (number == 0 || qint64(number) >= file.size() / pageSize)
        return nullptr;
    if (mdb->f->db_key != 0)
        return mdb_read_alt_pg(mdb, number) == pageSize ? mdb->alt_pg_buf : nullptr;
    return reinterpret_cast<const unsigned char *>(file.data()) + qint64(number) * pageSize;
}

// libmdb reads the kind byte of a table's usage map before anything else,
// even when the map is an empty row and there is no byte to read; it reads
// a map page beyond the end of the file as a fatal error of its own.
bool JetStructureCheck::tableCanBeWalked(const MdbTableDef *table, QByteArrayView file)
{
    if (table->map_sz < 1 || !table->usage_map)
        return false;
    MdbHandle *mdb = table->entry->mdb;
    const qint64 pageCount = file.size() / mdb->fmt->pg_size;
    const unsigned char *map = table->usage_map;
    if (map[0] == InlineMap) {
        if (table->map_sz < size_t(InlineMapHeader))
            return false;
        return lastPageOf(map + InlineMapHeader, qint64(table->map_sz) - InlineMapHeader, readU32(map + 1))
            < pageCount;
    }
    if (map[0] == PageMap) {
        const qint64 pagesPerMapPage = (mdb->fmt->pg_size - MapPageHeader) * 8;
        for (size_t entry = 0; 1 + 4 * (entry + 1) <= table->map_sz; ++entry) {
            const quint32 mapPage = readU32(map + 1 + 4 * entry);
            if (mapPage == 0)
                continue;
            const unsigned char *bitmap = page(mdb, file, mapPage);
            if (!bitmap
                || lastPageOf(bitmap + MapPageHeader, mdb->fmt->pg_size - MapPageHeader, qint64(entry) * pagesPerMapPage)
                    >= pageCount)
                return false;
        }
    }
    // Any other kind: libmdb reads the pages one by one up to the end.
    return true;
}
