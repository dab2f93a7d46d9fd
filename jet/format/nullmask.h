#pragma once

// A row's null mask, written and read side by side: the row's last bytes,
// one bit per column number, the lowest bit of the first byte for column
// 0. A set bit: the column holds a value (Yes/No: True). A row written
// before later columns were added has a mask only as long as its own
// column count needs.

#include "jet/format/bytes.h"

#include <QByteArrayView>
#include <cstdint>
#include <span>

namespace jet::nullmask {

constexpr std::size_t size(std::size_t columns) { return (columns + 7) / 8; }

inline void set(std::span<std::uint8_t> mask, int number)
{
    mask[std::size_t(number / 8)] |= std::uint8_t(1 << (number % 8));
}

// `mask` holds column `number`.
inline bool isSet(QByteArrayView mask, int number)
{
    return bytes::u8(mask, number / 8) & (1 << (number % 8));
}

} // namespace jet::nullmask
