#pragma once

// RC4, the stream cipher Jet hides bytes with: the header under a key every
// reader knows (header.h), the pages of an encoded database each under a
// key of its own (encoding.h).

#include <array>
#include <cstdint>
#include <span>

namespace jet::rc4 {

// A key, scheduled: the cipher's state before its first byte. Jet's keys
// are 4 bytes long.
class Key {
public:
    static constexpr std::size_t Size = 4;

    explicit Key(std::span<const std::uint8_t, Size> key);

    // RC4 over `bytes` in place, its stream from the start. It is its own
    // inverse: the same call hides and reveals.
    void apply(std::span<std::uint8_t> bytes) const;

private:
    std::array<std::uint8_t, 256> m_state;
};

} // namespace jet::rc4
