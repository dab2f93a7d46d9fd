/*
 * Turns a usage map into the page numbers it names. An inline map is decoded in place. A map of
 * the other kind lists 4-byte map-page numbers after its kind byte, and the bitmap of entry i
 * covers the run of pages starting at i times the pages per map page. Every page is checked
 * against the file's size before it is added, and each refusal points at the map or map page at
 * fault.
 */
#include "jet/read/usagemap.h"

#include "jet/format/codes.h"
#include "jet/format/usagemap.h"

namespace jet::read {

namespace {

void addPages(const Pages &pages, QByteArrayView map, const std::vector<std::int64_t> &named,
              std::vector<quint32> &found)
{
    // Pages count from 0, so a number equal to the page count is already past the end: a file of
    // 10 pages has pages 0 to 9.
    for (const std::int64_t page : named) {
        if (page >= pages.pageCount())
            pages.refuse(Rule::UsageMapPagesInFile, map.data(),
                         "page %1, of a file of %2 pages", page, pages.pageCount());
        found.push_back(quint32(page));
    }
}

} // namespace

std::vector<quint32> usageMapPages(const Pages &pages, QByteArrayView map)
{
    std::vector<quint32> found;
    const std::optional<std::uint8_t> kind = usagemap::kind(map);
    if (kind == UsageMap::Inline) {
        const std::optional<std::vector<std::int64_t>> named = usagemap::decodeInline(map);
        if (!named)
            pages.refuse(Rule::UsageMapForm, map.data(), "%1 bytes", map.size());
        addPages(pages, map, *named, found);
        return found;
    }
    // An empty map has no kind. It is tested before kind is dereferenced in the next check.
    if (!kind)
        pages.refuse(Rule::UsageMapForm, map.data(), "no byte");
    if (kind != UsageMap::OnMapPages)
        pages.refuse(Rule::UsageMapForm, map.data(), "kind %1", *kind);
    const std::int64_t perMapPage = usagemap::pagesPerMapPage(pages.format().pageSize);
    const std::vector<std::uint32_t> mapPages = usagemap::mapPages(map);
    std::vector<std::int64_t> named;
    for (std::size_t entry = 0; entry < mapPages.size(); ++entry) {
        // An entry of 0 names no map page. Its run is skipped, and later entries still start at
        // their own index times the run length.
        if (mapPages[entry] == 0)
            continue;
        const char *pointer = map.data() + 1 + 4 * qsizetype(entry);
        const QByteArrayView mapPage = pages.page(mapPages[entry], PageType::UsageMap, pointer);
        named.clear();
        usagemap::decodeBitmap(mapPage.sliced(UsageMap::MapPageHeader), std::int64_t(entry) * perMapPage, named);
        addPages(pages, mapPage, named, found);
    }
    return found;
}

} // namespace jet::read
