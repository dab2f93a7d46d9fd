#pragma once

// An encoded database, as Access's "Encode database" leaves one (Jet 3 and
// Jet 4): every page after page 0 RC4-encoded under a key of its own, the
// database key the header holds (header::DatabaseKeyOffset) XOR the page's
// number, as 4 bytes little-endian. A database key of 0: the pages are
// plain.

#include <cstdint>
#include <span>

namespace jet::encoding {

// Page `number` under the database key: encodes a plain page, decodes an
// encoded one.
void applyKey(std::span<std::uint8_t> page, std::uint32_t databaseKey, std::uint32_t number);

} // namespace jet::encoding
