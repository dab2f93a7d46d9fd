/*
 * Builds and reads usage-map rows. encodeInline() writes the kind byte, the first page and a
 * bitmap counted from that page. decodeInline() checks the length and kind, then hands the bitmap
 * to decodeBitmap(), which appends page numbers in ascending order. mapPages() and
 * pagesPerMapPage() serve the kind that points to separate map pages.
 */
#include "jet/format/usagemap.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"

namespace jet::usagemap {

std::vector<std::uint8_t> encodeInline(const std::vector<std::uint32_t> &pages)
{
    const std::uint32_t first = pages.empty() ? 0 : pages.front();
    // The span runs from the first page to the last, inclusive. Pages 10, 12 and 19 give a span of
    // 10 and two bitmap bytes: bits 0 and 2 of the first byte, bit 1 of the second.
    const std::size_t span = pages.empty() ? 1 : pages.back() - first + 1;
    std::vector<std::uint8_t> map(UsageMap::InlineHeader + (span + 7) / 8, 0);
    bytes::put8(map.data(), UsageMap::Inline);
    bytes::put32(map.data() + 1, first);
    for (const std::uint32_t page : pages)
        map[UsageMap::InlineHeader + (page - first) / 8] |= std::uint8_t(1 << ((page - first) % 8));
    return map;
}

void decodeBitmap(QByteArrayView bitmap, std::int64_t first, std::vector<std::int64_t> &pages)
{
    for (qsizetype i = 0; i < bitmap.size(); ++i) {
        const std::uint8_t bits = bytes::u8(bitmap, i);
        // Stops once no higher bit is set, so a zero byte costs no inner steps.
        for (int bit = 0; bits >> bit; ++bit)
            if (bits & (1 << bit))
                pages.push_back(first + std::int64_t(i) * 8 + bit);
    }
}

std::optional<std::uint8_t> kind(QByteArrayView map)
{
    return map.isEmpty() ? std::nullopt : std::optional(bytes::u8(map, 0));
}

std::optional<std::vector<std::int64_t>> decodeInline(QByteArrayView map)
{
    if (map.size() < UsageMap::InlineHeader || kind(map) != UsageMap::Inline)
        return std::nullopt;
    std::vector<std::int64_t> pages;
    decodeBitmap(map.sliced(UsageMap::InlineHeader), bytes::u32(map, 1), pages);
    return pages;
}

std::vector<std::uint32_t> mapPages(QByteArrayView map)
{
    std::vector<std::uint32_t> pages;
    // Reads only whole 4-byte entries after the kind byte; a partial entry at the end is ignored.
    for (qsizetype entry = 0; 1 + 4 * (entry + 1) <= map.size(); ++entry)
        pages.push_back(bytes::u32(map, 1 + 4 * entry));
    return pages;
}

std::int64_t pagesPerMapPage(int pageSize)
{
    // Each bit after the map page's header stands for one page.
    return std::int64_t(pageSize - UsageMap::MapPageHeader) * 8;
}

} // namespace jet::usagemap
