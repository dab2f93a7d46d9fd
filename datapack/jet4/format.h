#pragma once

// Numbers of the Jet file formats: those Jet 3 (Access 97) and Jet 4
// (Access 2000) share, and a FileFormat that describes where they differ.

#include "datapack/jet4writer.h"

#include <cstddef>
#include <cstdint>

namespace jet4::format {

namespace pageType {
constexpr std::uint8_t database = 0x00;
constexpr std::uint8_t data = 0x01;
constexpr std::uint8_t tableDefinition = 0x02;
} // namespace pageType

// Data and long-value pages: type, 0x01, free space, owner, then (after 4
// unknown bytes in Jet 4) the row count and one 2-byte offset per row. Rows
// grow down from the end of the page.
constexpr std::size_t dataFreeSpaceOffset = 2;
constexpr std::size_t dataOwnerOffset = 4;
constexpr std::size_t maxRowsPerPage = 255; // a row number is one byte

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

// Text columns hold up to 255 characters in either format.
constexpr std::size_t maxTextCharacters = 255;

constexpr std::uint16_t sortOrderGeneral = 1033;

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

// Offsets of the table definition page, from the start of the page.
struct TableDefinitionOffsets {
    std::size_t rowCount;
    std::size_t tableType;
    std::size_t maxColumns;
    std::size_t varColumns;
    std::size_t columnCount;
    std::size_t usageMap;
    std::size_t freeMap;
    std::size_t columns;
};

// Offsets inside one column entry of a table definition; 0 where the format
// has no such field (the type is always at 0).
struct ColumnEntryOffsets {
    std::size_t size;
    std::size_t magic;
    std::size_t number;
    std::size_t varIndex;
    std::size_t rowNumber;
    std::size_t sortOrder;
    std::size_t codePage;
    std::size_t flags;
    std::size_t fixedOffset;
    std::size_t length;
    std::size_t compressedFlag; // Jet 4: 0x01 for Unicode compression
};

// Text is either UCS-2 (Jet 4) or one byte per character in the database's
// code page (Jet 3).
enum class TextEncoding { Ucs2, CodePage };

struct FileFormat {
    Format format;
    std::size_t pageSize;

    // Database definition page (page 0).
    std::uint8_t version;
    std::size_t obfuscatedSize;
    std::size_t passwordSize;       // bytes
    bool passwordMaskedByDate;
    std::uint16_t codePage;         // of (Jet 3) the text
    std::uint16_t recordedCodePage; // in the header and the column entries
    bool compressText;              // Jet 4 cells compressed where shorter
    std::size_t sortOrderOffset;
    std::size_t creationDateOffset; // 0: the header holds no creation date

    // Data pages.
    std::size_t dataRowCountOffset;
    std::size_t dataRowTableOffset;

    // Table definitions.
    TableDefinitionOffsets table;
    ColumnEntryOffsets column;
    std::size_t nameLengthSize; // bytes before each column name

    // Rows: the column count, variable offsets and their count take one
    // byte in Jet 3 and two in Jet 4.
    std::size_t rowNumberSize;

    TextEncoding text;
    std::size_t bytesPerCharacter;

    std::size_t maxRowSize() const { return pageSize - dataRowTableOffset - 2; }
    // A chained memo part starts with the page-and-row of the next part.
    std::size_t memoChainPart() const { return maxRowSize() - 4; }
};

const FileFormat &fileFormat(Format format);
// The format with the code page and compression the options ask for.
FileFormat fileFormat(const DatabaseOptions &options);

} // namespace jet4::format
