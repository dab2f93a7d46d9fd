#include "codepage/codepagecharacters.h"

#include <windows.h>

namespace {

// The character Windows gives for one byte; U+FFFD when it gives none, or
// more than one. Windows hands a byte its code page leaves undefined back as
// the C1 control of the same number (0x81 as U+0081, in 1252 say), where
// iconv refuses it: such a byte counts as undefined here too, as no Windows
// code page maps a byte to a C1 control on purpose.
char16_t characterOf(UINT codePage, unsigned char byte)
{
    const char in = char(byte);
    wchar_t out[4];
    const int written = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, out, 4);
    if (written != 1)
        return UndefinedCharacter;
    const char16_t character = char16_t(out[0]);
    if (character >= 0x80 && character <= 0x9F)
        return UndefinedCharacter;
    return character;
}

} // namespace

std::array<char16_t, 256> codePageCharacters(int windowsCodePage)
{
    std::array<char16_t, 256> characters;
    characters.fill(UndefinedCharacter);
    CPINFO information{};
    // Only single-byte code pages: a lead byte of a double-byte one is no
    // character of its own.
    if (windowsCodePage <= 0 || !::GetCPInfo(UINT(windowsCodePage), &information) || information.MaxCharSize != 1)
        return characters;
    for (int byte = 0; byte < 256; ++byte)
        characters[std::size_t(byte)] = characterOf(UINT(windowsCodePage), (unsigned char)byte);
    return characters;
}
