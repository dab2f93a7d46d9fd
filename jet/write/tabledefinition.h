#pragma once

// Where each column of a table lives in a row, and the table definition
// page that describes it to readers.

#include "jet/format/codes.h"
#include "jet/write/fileformat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jet::write {

struct ColumnDefinition {
    std::string name;
    ColumnType type;
    std::uint16_t number;
    bool fixed;
    std::uint16_t fixedOffset; // from the end of the row's column count
    std::uint16_t variableIndex;
    std::uint16_t length;      // as stated, in bytes: of Text, of a fixed column
};

class TableDefinition {
public:
    TableDefinition(const FileFormat &format, const std::vector<Column> &columns);

    const std::vector<ColumnDefinition> &columns() const { return m_columns; }
    std::size_t fixedPartSize() const { return m_fixedPartSize; }
    std::size_t variableColumns() const { return m_variableColumns; }

private:
    std::vector<ColumnDefinition> m_columns;
    std::size_t m_fixedPartSize = 0;
    std::size_t m_variableColumns = 0;
};

struct TableFacts {
    std::uint32_t rowCount;
    bool system;
    std::uint32_t usageMap; // page and row of the map of its data pages
    std::uint32_t freeMap;  // page and row of the map of pages with room
};

// Fills a zeroed page with the definition. Throws WriteError when the
// definition does not fit in one page.
void writeTableDefinition(const FileFormat &format, std::span<std::uint8_t> page, const TableDefinition &table,
                          const TableFacts &facts);

} // namespace jet::write
