/*
 * Lists the pages a table's usage map marks, refusing through JetPages any page beyond the file's
 * last whole page.
 */
#include "textdata/jetusagemap.h"

namespace {

constexpr quint8 InlineMap = 0;
constexpr quint8 PageMap = 1;
constexpr int InlineMapHeader = 5;
constexpr int MapPageHeader = 4;
constexpr quint8 MapPageType = 0x05;

// Bytes are read in order and each byte's bits from the lowest up, so pages come out ascending; a
// byte's loop stops once no higher bit is set. Example: first 100, byte 1 = 0x05 gives pages 108
// and 110.
void addSetBits(const JetPages &pages, QByteArrayView bitmap, qint64 first, std::vector<quint32> &found)
{
    const qint64 pageCount = pages.fileSize() / pages.format().pageSize;
    for (qsizetype i = 0; i < bitmap.size(); ++i) {
        const quint8 bits = quint8(bitmap[i]);
        for (int bit = 0; bits >> bit; ++bit) {
            if (!(bits & (1 << bit)))
                continue;
            const qint64 page = first + qint64(i) * 8 + bit;
            if (page >= pageCount)
                pages.refuse();
            found.push_back(quint32(page));
        }
    }
}

} // namespace

std::vector<quint32> JetUsageMap::pages(const JetPages &pages, QByteArrayView map)
{
    std::vector<quint32> found;
    if (map.isEmpty())
        pages.refuse();
    if (JetBytes::u8(map, 0) == InlineMap) {
        if (map.size() < InlineMapHeader)
            pages.refuse();
        addSetBits(pages, map.sliced(InlineMapHeader), JetBytes::u32(map, 1), found);
        return found;
    }
    if (JetBytes::u8(map, 0) != PageMap)
        pages.refuse();
    const qint64 pagesPerMapPage = qint64(pages.format().pageSize - MapPageHeader) * 8;
    // Each 4-byte entry after the kind byte names the map page for the next pagesPerMapPage pages;
    // an entry of 0 marks none of them, and a tail shorter than 4 bytes is ignored.
    for (qsizetype entry = 0; 1 + 4 * (entry + 1) <= map.size(); ++entry) {
        const quint32 mapPage = JetBytes::u32(map, 1 + 4 * entry);
        if (mapPage == 0)
            continue;
        // The page must be of the map type, and its bitmap is everything after the header.
        const QByteArrayView bitmap = pages.page(mapPage, MapPageType).sliced(MapPageHeader);
        addSetBits(pages, bitmap, entry * pagesPerMapPage, found);
    }
    return found;
}
