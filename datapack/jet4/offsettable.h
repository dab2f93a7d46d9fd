#pragma once

// The tail of a row with variable columns: where each variable column
// starts, where they end, and how many there are; the null mask follows.

#include "datapack/jet4/format.h"

#include <cstdint>
#include <vector>

namespace jet4 {

// row holds the column count, the fixed and the variable part; varStarts
// the offset of each variable column from the start of the row.
void appendOffsetTable(const format::FileFormat &format, std::vector<std::uint8_t> &row,
                       const std::vector<std::uint16_t> &varStarts, std::size_t nullMaskSize);

} // namespace jet4
