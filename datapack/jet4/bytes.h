#pragma once

// Little-endian stores into page buffers. Jet files are little-endian
// throughout, and so is every machine this builds on.

#include <bit>
#include <cstdint>
#include <cstring>

namespace jet4 {

static_assert(std::endian::native == std::endian::little,
              "the Jet4 writer stores numbers in native byte order");

inline void putU8(std::uint8_t *at, std::uint8_t value) { *at = value; }

inline void putU16(std::uint8_t *at, std::uint16_t value) { std::memcpy(at, &value, 2); }

inline void putU32(std::uint8_t *at, std::uint32_t value) { std::memcpy(at, &value, 4); }

inline void putF64(std::uint8_t *at, double value) { std::memcpy(at, &value, 8); }

inline std::uint16_t getU16(const std::uint8_t *at)
{
    std::uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

} // namespace jet4
