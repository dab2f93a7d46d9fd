/*
 * Each page's RC4 key is the database key XOR the page number, and the page is changed in place.
 */
#include "jet/format/encoding.h"

#include "jet/format/bytes.h"
#include "jet/format/rc4.h"

#include <array>

namespace jet::encoding {

void applyKey(std::span<std::uint8_t> page, std::uint32_t databaseKey, std::uint32_t number)
{
    std::array<std::uint8_t, 4> key;
    bytes::put32(key.data(), databaseKey ^ number);
    rc4::Key(key).apply(page);
}

} // namespace jet::encoding
