#include "jet/format/header.h"

#include "jet/format/bytes.h"

#include <cmath>
#include <limits>
#include <utility>

namespace jet::header {

void obfuscate(std::span<std::uint8_t> bytes)
{
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = std::uint8_t(j + state[i] + ObfuscationKey[i % ObfuscationKey.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (std::uint8_t &byte : bytes) {
        x = std::uint8_t(x + 1);
        y = std::uint8_t(y + state[x]);
        std::swap(state[x], state[y]);
        byte ^= state[std::uint8_t(state[x] + state[y])];
    }
}

std::optional<DateMask> dateMask(double creationDate)
{
    const double days = std::trunc(creationDate);
    if (!(days >= std::numeric_limits<std::int32_t>::min() && days <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    DateMask mask;
    bytes::put32(mask.data(), std::uint32_t(std::int32_t(days)));
    return mask;
}

void applyDateMask(std::span<std::uint8_t> password, const DateMask &mask)
{
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] ^= mask[i % mask.size()];
}

} // namespace jet::header
