#include "jet/format/rc4.h"

#include <array>
#include <utility>

namespace jet::rc4 {

void apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes)
{
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = std::uint8_t(j + state[i] + key[i % key.size()]);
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

} // namespace jet::rc4
