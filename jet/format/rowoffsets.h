#pragma once

// The tail of a row with variable columns, read and written side by side.
// A row holds its column count, the fixed part, the variable part, then,
// read from its end: the null mask, the count of variable columns, the
// start of each of them (from the start of the row) and the end of their
// data. Each number takes a byte in Jet 3, two in Jet 4.
//
// Jet 3 keeps only the low byte of each offset. Before the count lies a
// jump table: for each further 256 bytes of the row, the first offset that
// lies past them. Readers give a row of L bytes (L - 1) / 256 entries, so
// one of them may be a dummy (0xff) the data doesn't need.

#include "jet/format/format.h"

#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace jet::rowoffsets {

// Reads the count before `end` (where the null mask starts) and the
// offsets before it into `offsets`: the start of each variable column, then
// the end of their data. Returns where the table of offsets begins;
// nothing when the count or the table reaches past the start of the row.
// The offsets themselves are the caller's to check.
std::optional<qsizetype> read(const Format &format, QByteArrayView row, qsizetype end, std::vector<int> &offsets);

// Appends the offsets and the count to a row that holds its column count,
// fixed and variable part; the null mask of `nullMaskSize` bytes is to
// follow. `starts` holds each variable column's offset. False when Jet 3
// can't point to them all.
bool append(const Format &format, std::vector<std::uint8_t> &row, const std::vector<std::uint16_t> &starts,
            std::size_t nullMaskSize);

} // namespace jet::rowoffsets
