#pragma once

// RC4, the stream cipher Jet hides bytes with: the header under a key every
// reader knows (header.h), the pages of an encoded database each under a
// key of its own (encoding.h).

#include <cstdint>
#include <span>

namespace jet::rc4 {

// RC4 under `key` over `bytes`, in place. It is its own inverse: the same
// call hides and reveals.
void apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes);

} // namespace jet::rc4
