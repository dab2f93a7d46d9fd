#pragma once

// Writes Jet database files, in the Jet 4 (Access 2000) or the older Jet 3
// (Access 97) format: the data pack and test fixtures. The reader program
// itself never writes a database.

#include "jet/format/format.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace jet::write {

// A column of a table to write: Text (up to 255 characters), Memo (long
// text), Integer (16-bit), Long Integer (32-bit) or Double.
struct Column {
    std::string name;
    ColumnType type;
};

struct Null {};
inline bool operator==(Null, Null) { return true; }

// A cell: Null, text (UTF-8), a whole number or a double. Whole numbers go
// into Integer and Long Integer columns, and into Double columns as well.
using CellValue = std::variant<Null, std::string, std::int64_t, double>;
using Row = std::vector<CellValue>; // one value per column

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<Row> rows; // kept in this order
    // Rows written before the later columns were added, as Access leaves
    // them: row index -> how many of the first columns the row stores (no
    // variable part while none of them is variable). The others read as
    // Null, and are Null in the row.
    std::map<std::size_t, std::size_t> olderRows{};
};

struct DatabaseOptions {
    std::string password;                 // UTF-8, at most 20 characters; empty: none
    double creationDate = 45000.0;        // OLE date of the catalog (and Jet 4 header)
    // Jet 3 keeps text one byte per character in the code page its header
    // records, on 2 KB pages; Jet 4 keeps it as UCS-2 on 4 KB pages,
    // compressed or not.
    Version version = Version::Jet4;
    // Jet 3: the code page of the text, recorded in the header (Windows
    // Turkish by default; any single-byte Windows code page, or a value no
    // reader knows).
    int jet3CodePage = 1254;
    // Jet 3: the code page the header records where it differs from the
    // text's, as 0 in many files, or a wrong one.
    std::optional<int> jet3RecordedCodePage{};
    // Jet 4: Text and Memo columns take Unicode compression, as Access
    // makes them, and their text is written compressed where that is
    // shorter (a memo only up to 1024 characters).
    bool compressText = false;
    // Not 0: the file is encoded as Access's "Encode database" leaves it,
    // every page after page 0 under this key (jet/format/encoding.h).
    std::uint32_t databaseKey = 0;
};

// A database key for callers that encode a file and need no key of their
// own; Access picks one at random.
inline constexpr std::uint32_t DefaultDatabaseKey = 0x5c3a9e17;

// A value that does not fit its column, text that the format's code page
// cannot hold, a row of the wrong width, a password that is too long, or a
// file that cannot be written.
class WriteError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> buildDatabase(const std::vector<Table> &tables,
                                        const DatabaseOptions &options = {});

// Writes to a temporary file beside path and renames it at the end, so a
// failure never leaves a half-written file.
void writeDatabase(const std::string &path, const std::vector<Table> &tables,
                   const DatabaseOptions &options = {});

} // namespace jet::write
