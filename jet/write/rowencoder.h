#pragma once

// Turns a row of values into the bytes of a data row, checking each
// value against its column. Long memos go to long-value pages on the way.

#include "jet/format/codes.h"
#include "jet/write/jetwriter.h"
#include "jet/write/pagefile.h"
#include "jet/write/tabledefinition.h"
#include "jet/write/text.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jet::write {

// Stores memo text on long-value pages: one row when it fits in a page,
// otherwise a chain of rows across pages.
class LongValues {
public:
    explicit LongValues(PageFile &file);

    // Returns the memo field that points at the stored text.
    std::array<std::uint8_t, Memo::CellSize> store(std::span<const std::uint8_t> text);

private:
    RowPages m_pages;
    const FileFormat &m_format;
};

class RowEncoder {
public:
    RowEncoder(const FileFormat &format, std::string tableName, const TableDefinition &table,
               LongValues &longValues);

    // rowNumber counts from 1 and only names the row in errors. The row
    // stores its first `storedColumns` columns, all of them by default.
    std::vector<std::uint8_t> encode(const Row &row, std::size_t rowNumber, std::size_t storedColumns = 0);

private:
    std::vector<std::uint8_t> fixedValue(const ColumnDefinition &column, const CellValue &value);
    std::vector<std::uint8_t> varValue(const ColumnDefinition &column, const CellValue &value);
    EncodedText text(const ColumnDefinition &column, const CellValue &value);
    [[noreturn]] void fail(const ColumnDefinition &column, const std::string &what) const;

    const FileFormat &m_format;
    std::string m_tableName;
    const TableDefinition &m_table;
    LongValues &m_longValues;
    std::size_t m_rowNumber = 0;
};

} // namespace jet::write
