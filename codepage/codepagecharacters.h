#pragma once

#include <array>

// The 256 characters of a single-byte code page in byte order: U+FFFD for a
// byte the code page leaves undefined, and for every byte of a code page the
// system can't convert. The system's own converter answers: iconv, or
// Windows.
std::array<char16_t, 256> codePageCharacters(int windowsCodePage);

inline constexpr char16_t UndefinedCharacter = 0xFFFD;
