#pragma once

// Text as a Jet file stores it: UCS-2 little-endian in Jet 4, one byte per
// character in code page 1254 in Jet 3. Callers hand over UTF-8.

#include "datapack/jet4/format.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jet4 {

struct EncodedText {
    std::vector<std::uint8_t> bytes;
    std::size_t characters; // UTF-16 units in Jet 4, bytes in Jet 3
};

// Throws WriteError when utf8 is not valid UTF-8, or, naming the first such
// character, when it holds a character the code page has no byte for.
EncodedText encodeText(const format::FileFormat &format, std::string_view utf8);

} // namespace jet4
