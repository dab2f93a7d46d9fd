#pragma once

// Page 0, the database definition page (jet/format/header.h): version, code
// page, sort order, (in Jet 4) the creation date, and the database password.

#include "jet/write/jetwriter.h"

#include <cstdint>
#include <span>

namespace jet::write {

// Fills a zeroed page with the header for options. Throws WriteError for a
// password over 20 characters or one the format cannot store, or a creation
// date that cannot mask it.
void writeHeaderPage(std::span<std::uint8_t> page, const DatabaseOptions &options);

} // namespace jet::write
