#pragma once

// Page 0, the database definition page: version, code page, sort order,
// (in Jet 4) the creation date, and the database password, all but the
// first bytes obfuscated with RC4 under a key every Jet reader knows.

#include "datapack/jet4writer.h"

#include <cstdint>
#include <span>

namespace jet4 {

// Fills a zeroed page with the header for options. Throws WriteError for a
// password over 20 characters or one the format cannot store, or a creation
// date that cannot mask it.
void writeHeaderPage(std::span<std::uint8_t> page, const DatabaseOptions &options);

} // namespace jet4
