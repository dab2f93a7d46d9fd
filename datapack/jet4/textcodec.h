#pragma once

// Jet4 keeps text as UCS-2 little-endian; callers hand over UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jet4 {

// Throws WriteError when utf8 is not valid UTF-8.
std::u16string toUtf16(std::string_view utf8);

std::string toUtf8(std::u16string_view utf16);

std::vector<std::uint8_t> ucs2Bytes(std::u16string_view text);

} // namespace jet4
