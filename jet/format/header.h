#pragma once

// Page 0, the database definition page, as both versions lay it out: the
// signature, the version code, the code page, the database key, the
// database password; all but the first 0x18 bytes hidden by RC4 (rc4.h)
// under a key every Jet reader knows. Jet 4 masks the password once more
// with the creation date. Where the versions differ, HeaderLayout
// (format.h) says.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace jet::header {

// Page type 0, 0x01, two zero bytes, the engine's name ended by a NUL.
inline constexpr std::string_view Signature{"\0\x01\0\0Standard Jet DB\0", 20};
inline constexpr int VersionOffset = 0x14;
inline constexpr int ObfuscatedStart = 0x18;
inline constexpr int CodePageOffset = 0x3C;
inline constexpr int DatabaseKeyOffset = 0x3E; // 0: a plain database; else encoding.h
inline constexpr int PasswordOffset = 0x42;

inline constexpr std::array<std::uint8_t, 4> ObfuscationKey{0xC7, 0xDA, 0x39, 0x6B};

// RC4 under ObfuscationKey over the bytes from ObfuscatedStart on. It is
// its own inverse: the same call hides and reveals.
void obfuscate(std::span<std::uint8_t> bytes);

using DateMask = std::array<std::uint8_t, 4>;

// Jet 4's mask of the password: the whole days of the creation date as a
// 32-bit little-endian number, repeated over the password bytes. Nothing
// for a date whose days don't fit 32 bits (or no number at all).
std::optional<DateMask> dateMask(double creationDate);
void applyDateMask(std::span<std::uint8_t> password, const DateMask &mask);

} // namespace jet::header
