#include "jet/read/usagemap.h"

#include "jet/format/codes.h"
#include "jet/format/usagemap.h"

namespace jet::read {

namespace {

void addPages(const Pages &pages, const std::vector<std::int64_t> &named, std::vector<quint32> &found)
{
    for (const std::int64_t page : named) {
        if (page >= pages.pageCount())
            pages.refuse();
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
            pages.refuse();
        addPages(pages, *named, found);
        return found;
    }
    if (kind != UsageMap::OnMapPages)
        pages.refuse();
    const std::int64_t perMapPage = usagemap::pagesPerMapPage(pages.format().pageSize);
    const std::vector<std::uint32_t> mapPages = usagemap::mapPages(map);
    std::vector<std::int64_t> named;
    for (std::size_t entry = 0; entry < mapPages.size(); ++entry) {
        if (mapPages[entry] == 0)
            continue;
        const QByteArrayView bitmap = pages.page(mapPages[entry], PageType::UsageMap).sliced(UsageMap::MapPageHeader);
        named.clear();
        usagemap::decodeBitmap(bitmap, std::int64_t(entry) * perMapPage, named);
        addPages(pages, named, found);
    }
    return found;
}

} // namespace jet::read
