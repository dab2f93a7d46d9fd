#pragma once

// A usage map, written and read side by side: a row naming pages. Kind 0
// (inline) holds the first page it covers and a bitmap of the pages from it
// on; kind 1 the numbers of map pages, each a bitmap (after its header) of
// its share of the file's pages (codes.h, UsageMap).

#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace jet::usagemap {

// An inline map of `pages`, in ascending order: from the first of them,
// one bit per page up to the last (none: a map of page 0 and one empty
// byte).
std::vector<std::uint8_t> encodeInline(const std::vector<std::uint32_t> &pages);

// The pages a bitmap names, bit n of byte i naming page first + 8i + n,
// in ascending order, appended to `pages`.
void decodeBitmap(QByteArrayView bitmap, std::int64_t first, std::vector<std::int64_t> &pages);

// The kind of a map; nothing for an empty row.
std::optional<std::uint8_t> kind(QByteArrayView map);

// The pages an inline map names; nothing when it is too short for its
// header or of the other kind.
std::optional<std::vector<std::int64_t>> decodeInline(QByteArrayView map);

// The map pages a map of kind 1 names, by their place: entry i covers the
// file's pages from i times pagesPerMapPage(). 0 where there is none.
std::vector<std::uint32_t> mapPages(QByteArrayView map);
std::int64_t pagesPerMapPage(int pageSize);

} // namespace jet::usagemap
