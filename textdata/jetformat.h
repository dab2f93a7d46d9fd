#pragma once

#include <QtGlobal>

// Where Jet 3 (Access 97) and Jet 4 (Access 2000 to 2003) files keep what
// the reader needs: page size, the data page header, the table definition
// and its column entries, and the width of a row's counts and offsets.
struct JetFormat {
    enum class Version { Jet3, Jet4 };

    Version version;
    int pageSize;

    // Data pages: the row count, then one 2-byte offset per row.
    int rowCountOffset;

    // Table definitions.
    int definitionRowCount;
    int definitionVariableColumns;
    int definitionColumnCount;
    int definitionRealIndexCount;
    int definitionUsageMap;
    int definitionColumnsStart; // the real index entries come first
    int realIndexEntrySize;

    // One column entry, and the name length before each column's name.
    int columnEntrySize;
    int columnNumber;
    int columnVariableIndex;
    int columnPrecision;
    int columnScale;
    int columnFlags;
    int columnFixedOffset;
    int columnLength;
    int columnNameLengthSize;

    // A row's column count, variable-column count and offsets: one byte in
    // Jet 3 (with a jump table for rows past 256 bytes), two in Jet 4.
    int rowNumberSize;

    static const JetFormat &of(Version version);
};
