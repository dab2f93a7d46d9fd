#include "jet/read/usagemap.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"

namespace jet::read {

namespace {

void addSetBits(const Pages &pages, QByteArrayView bitmap, qint64 first, std::vector<quint32> &found)
{
    for (qsizetype i = 0; i < bitmap.size(); ++i) {
        const quint8 bits = quint8(bitmap[i]);
        for (int bit = 0; bits >> bit; ++bit) {
            if (!(bits & (1 << bit)))
                continue;
            const qint64 page = first + qint64(i) * 8 + bit;
            if (page >= pages.pageCount())
                pages.refuse();
            found.push_back(quint32(page));
        }
    }
}

} // namespace

std::vector<quint32> usageMapPages(const Pages &pages, QByteArrayView map)
{
    std::vector<quint32> found;
    if (map.isEmpty())
        pages.refuse();
    if (bytes::u8(map, 0) == UsageMap::Inline) {
        if (map.size() < UsageMap::InlineHeader)
            pages.refuse();
        addSetBits(pages, map.sliced(UsageMap::InlineHeader), bytes::u32(map, 1), found);
        return found;
    }
    if (bytes::u8(map, 0) != UsageMap::OnMapPages)
        pages.refuse();
    const qint64 pagesPerMapPage = qint64(pages.format().pageSize - UsageMap::MapPageHeader) * 8;
    for (qsizetype entry = 0; 1 + 4 * (entry + 1) <= map.size(); ++entry) {
        const quint32 mapPage = bytes::u32(map, 1 + 4 * entry);
        if (mapPage == 0)
            continue;
        const QByteArrayView bitmap = pages.page(mapPage, PageType::UsageMap).sliced(UsageMap::MapPageHeader);
        addSetBits(pages, bitmap, entry * pagesPerMapPage, found);
    }
    return found;
}

} // namespace jet::read
