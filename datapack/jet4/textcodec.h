#pragma once

// Text as a Jet file stores it: UCS-2 little-endian in Jet 4, compressed or
// not; one byte per character in the database's code page in Jet 3. Callers
// hand over UTF-8.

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
    bool compressed = false;
};

// Throws WriteError when utf8 is not valid UTF-8, or, naming the first such
// character, when it holds a character the code page has no byte for.
EncodedText encodeText(const format::FileFormat &format, std::string_view utf8);

// The text of a cell: in a Jet 4 file that compresses text, the marker
// FF FE, then runs of one byte per character (those below U+0100) and runs
// of UCS-2, each switch marked by a 0x00 byte, starting with one byte per
// character. Compressed only where that is shorter, where no character has
// a low byte of 0 (it would read as a switch) and, for a memo, up to 1024
// characters, as Access writes it.
EncodedText encodeCellText(const format::FileFormat &format, std::string_view utf8, bool memo);

} // namespace jet4
