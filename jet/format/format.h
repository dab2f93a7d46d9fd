#pragma once

// Where Jet 3 (Access 97) and Jet 4 (Access 2000 to 2003) files keep what
// they hold: one table for each version, of the page size and of every
// offset that differs between the two, from the start of its page, entry or
// row. What both versions share is in codes.h and header.h.

#include "jet/format/codes.h"

#include <cstdint>

namespace jet {

enum class Version { Jet3, Jet4 };

// Page 0, the database definition page.
struct HeaderLayout {
    int versionCode;           // the byte at header::VersionOffset
    int obfuscatedSize;        // bytes hidden by RC4 from header::ObfuscatedStart
    int passwordSize;          // bytes at header::PasswordOffset
    bool passwordMaskedByDate; // once more, with the creation date's days
    int sortOrder;
    int creationDate;          // 0: the header holds none
};

// Data and long-value pages: the row count, then one 2-byte offset per row.
struct DataPageLayout {
    int rowCount;
    int rowOffsets;
};

// A table definition page.
struct TableDefinitionLayout {
    int magic;          // 0: none (Jet 3)
    int autonumberFlag; // 0: none (Jet 3)
    int rowCount;
    int tableType;
    int maxColumns;
    int variableColumns;
    int columnCount;
    int realIndexCount;
    int usageMap;
    int freeMap;
    int realIndexes; // the real index entries, then the column entries
    int realIndexEntrySize;
};

// One column entry of a table definition; 0 where the version has no such
// field (the type is always the first byte). A byte with two meanings has
// both names: the code page of a Jet 3 text column is where a numeric
// column keeps its precision, the sort order of a Jet 4 text column too.
struct ColumnEntryLayout {
    int size;
    int magic;
    int number;
    int variableIndex;
    int rowNumber; // the column number again
    int sortOrder;
    int codePage;
    int precision;
    int scale;
    int flags;
    int compressedFlag; // Jet 4 text: ColumnFlag::CompressedUnicode
    int fixedOffset;
    int length;
};

struct Format {
    Version version;
    int pageSize;
    HeaderLayout header;
    DataPageLayout dataPage;
    TableDefinitionLayout table;
    ColumnEntryLayout column;
    int columnNameLengthSize; // bytes before each column name
    // A row's column count, its variable-column count and offsets: one byte
    // in Jet 3 (with a jump table for rows past 256 bytes), two in Jet 4.
    int rowNumberSize;
    // Text: one byte per character in a code page (Jet 3), UCS-2 (Jet 4).
    int bytesPerCharacter;
    // The column types the version knows: bit n for type code n.
    std::uint32_t columnTypes;

    bool knows(ColumnType type) const { return std::uint8_t(type) < 32 && (columnTypes >> std::uint8_t(type) & 1); }

    // The longest row a data page holds, beside its one row offset.
    int maxRowSize() const { return pageSize - dataPage.rowOffsets - 2; }

    static const Format &of(Version version);
};

} // namespace jet
