#pragma once

#include "jet/read/pages.h"

#include <vector>

namespace jet::read {

// The pages a usage map names, in ascending order (jet/format/usagemap.h).
// Refuses as damaged (ReadError) a map of another kind or too short for
// its kind, a map page that isn't one, or a page beyond the end of the
// file.
std::vector<quint32> usageMapPages(const Pages &pages, QByteArrayView map);

} // namespace jet::read
