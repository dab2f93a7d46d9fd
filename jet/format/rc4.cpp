/*
 * Schedules a 4-byte key into RC4's 256-byte state once, in the constructor; apply() then runs the
 * keystream from a copy of that state, so one Key gives the same stream on every call.
 */
#include "jet/format/rc4.h"

namespace jet::rc4 {

Key::Key(std::span<const std::uint8_t, Size> key)
{
    for (std::size_t i = 0; i < m_state.size(); ++i)
        m_state[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        const std::uint8_t si = m_state[i];
        j = std::uint8_t(j + si + key[i % Size]);
        m_state[i] = m_state[j];
        m_state[j] = si;
    }
}

// The indexes wrap round the state as bytes do.
void Key::apply(std::span<std::uint8_t> bytes) const
{
    // A copy, so apply() can stay const and each call starts its stream from the first byte.
    std::array<std::uint8_t, 256> state = m_state;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (std::uint8_t &byte : bytes) {
        ++x;
        const std::uint8_t sx = state[x];
        y = std::uint8_t(y + sx);
        const std::uint8_t sy = state[y];
        state[x] = sy;
        state[y] = sx;
        byte ^= state[std::uint8_t(sx + sy)];
    }
}

} // namespace jet::rc4
