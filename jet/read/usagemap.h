#pragma once

#include "jet/read/pages.h"

#include <vector>

// The pages a usage map names, in ascending order (jet::UsageMap describes
// the kinds). Refuses as damaged (ReadError) a map of another kind, a map page that isn't
// one, or a page beyond the end of the file.
namespace JetUsageMap {
std::vector<quint32> pages(const JetPages &pages, QByteArrayView map);
}
