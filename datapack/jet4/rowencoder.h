#pragma once

// Turns a row of values into the bytes of a data row, checking each
// value against its column. Long memos go to long-value pages on the way.

#include "datapack/jet4/pagefile.h"
#include "datapack/jet4/tablelayout.h"
#include "datapack/jet4/textcodec.h"
#include "datapack/jet4writer.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jet4 {

// Stores memo text on long-value pages: one row when it fits in a page,
// otherwise a chain of rows across pages.
class LongValues {
public:
    explicit LongValues(PageFile &file);

    // Returns the memo field that points at the stored text.
    std::array<std::uint8_t, format::memoFieldSize> store(std::span<const std::uint8_t> text);

private:
    RowPages pages_;
    const format::FileFormat &format_;
};

class RowEncoder {
public:
    RowEncoder(const format::FileFormat &format, std::string tableName, const TableLayout &layout,
               LongValues &longValues);

    // rowNumber counts from 1 and only names the row in errors.
    std::vector<std::uint8_t> encode(const Row &row, std::size_t rowNumber);

private:
    std::vector<std::uint8_t> fixedValue(const ColumnLayout &column, const Value &value);
    std::vector<std::uint8_t> varValue(const ColumnLayout &column, const Value &value);
    EncodedText text(const ColumnLayout &column, const Value &value);
    [[noreturn]] void fail(const ColumnLayout &column, const std::string &what) const;

    const format::FileFormat &format_;
    std::string tableName_;
    const TableLayout &layout_;
    LongValues &longValues_;
    std::size_t rowNumber_ = 0;
};

} // namespace jet4
