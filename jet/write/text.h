#pragma once

// Text to write, from UTF-8 into the bytes jet/format/text.h describes:
// UCS-2 in Jet 4, compressed or not; one byte per character in the
// database's code page in Jet 3.

#include "jet/write/fileformat.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace jet::write {

struct EncodedText {
    std::vector<std::uint8_t> bytes;
    std::size_t characters; // UTF-16 units in Jet 4, bytes in Jet 3
    bool compressed = false;
};

// Throws WriteError when utf8 is not valid UTF-8, or, naming the first such
// character, when it holds a character the code page has no byte for.
EncodedText encodeText(const FileFormat &format, std::string_view utf8);

// The text of a cell: in a Jet 4 file that compresses text, compressed
// where that is shorter and every character can be, and, for a memo, up to
// text::MaxCompressedMemoCharacters, as Access writes it.
EncodedText encodeCellText(const FileFormat &format, std::string_view utf8, bool memo);

} // namespace jet::write
