#pragma once

#include "textdata/jetpages.h"

#include <vector>

// The pages a usage map names, in ascending order. A map of kind 0 holds a
// first page and a bitmap of the pages from it on; a map of kind 1 holds the
// numbers of map pages, each a bitmap (after 4 bytes of header) of its share
// of the file's pages. Raises 3343 for a map of another kind, a map page
// that isn't one, or a page beyond the end of the file.
namespace JetUsageMap {
std::vector<quint32> pages(const JetPages &pages, QByteArrayView map);
}
