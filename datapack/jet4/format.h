#pragma once

// Fixed numbers of the Jet4 (Access 2000) file format.

#include <cstddef>
#include <cstdint>

namespace jet4::format {

constexpr std::size_t pageSize = 4096;

namespace pageType {
constexpr std::uint8_t database = 0x00;
constexpr std::uint8_t data = 0x01;
constexpr std::uint8_t tableDefinition = 0x02;
} // namespace pageType

// Data and long-value pages: type, 0x01, free space, owner, 4 unknown
// bytes, row count, then one 2-byte offset per row. Rows grow down from
// the end of the page.
constexpr std::size_t dataOwnerOffset = 4;
constexpr std::size_t dataFreeSpaceOffset = 2;
constexpr std::size_t dataRowCountOffset = 12;
constexpr std::size_t dataRowTableOffset = 14;
constexpr std::size_t maxRowsPerPage = 255; // a row number is one byte
constexpr std::size_t maxRowSize = pageSize - dataRowTableOffset - 2;

// Long-value pages carry the tag "LVAL" where data pages name their table.
constexpr std::uint32_t longValueOwner = 0x4c41564c;

// The catalog's definition is always on page 2.
constexpr std::uint32_t catalogPage = 2;

// Memo field in a row: 3-byte length, 1-byte kind, page-and-row, 4 unknown.
constexpr std::size_t memoFieldSize = 12;
constexpr std::uint8_t memoInline = 0x80;
constexpr std::uint8_t memoOnePage = 0x40;
constexpr std::uint8_t memoPageChain = 0x00;
constexpr std::size_t maxInlineMemo = 64;
constexpr std::size_t maxMemoLength = 0xffffff;
// A chained part starts with the page-and-row of the next part.
constexpr std::size_t memoChainPart = maxRowSize - 4;

// Jet4 stores Text lengths in bytes: two per UCS-2 unit.
constexpr std::size_t maxTextUnits = 255;

// Column type codes.
enum class Type : std::uint8_t {
    Integer = 0x03,
    LongInteger = 0x04,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
};

} // namespace jet4::format
