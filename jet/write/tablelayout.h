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

struct ColumnSpec {
    std::string name;
    jet::ColumnType type;
};

struct ColumnLayout {
    std::string name;
    jet::ColumnType type;
    std::uint16_t number;
    bool fixed;
    std::uint16_t fixedOffset; // from the end of the row's column count
    std::uint16_t varIndex;
    std::uint16_t size;        // bytes; the longest value for Text
};

class TableLayout {
public:
    TableLayout(const FileFormat &format, const std::vector<ColumnSpec> &columns);

    const std::vector<ColumnLayout> &columns() const { return columns_; }
    std::size_t fixedSize() const { return fixedSize_; }
    std::size_t varCount() const { return varCount_; }

private:
    std::vector<ColumnLayout> columns_;
    std::size_t fixedSize_ = 0;
    std::size_t varCount_ = 0;
};

struct TableFacts {
    std::uint32_t rowCount;
    bool system;
    std::uint32_t usageMap; // page and row of the map of its data pages
    std::uint32_t freeMap;  // page and row of the map of pages with room
};

// Fills a zeroed page with the definition. Throws WriteError when the
// definition does not fit in one page.
void writeTableDefinition(const FileFormat &format, std::span<std::uint8_t> page, const TableLayout &layout,
                          const TableFacts &facts);

} // namespace jet::write
