/*
 * Builds a code page's 256-character table with iconv. Each byte is converted on its own from "CP"
 * plus the code-page number into UTF-16LE. A code page iconv cannot open leaves every entry
 * U+FFFD.
 */
#include "codepage/codepagecharacters.h"

#include <QByteArray>
#include <iconv.h>

namespace {

// The character iconv gives for one byte; U+FFFD when it gives none, or more
// than one.
char16_t characterOf(iconv_t converter, unsigned char byte)
{
    char in = char(byte);
    char16_t out[4];
    char *inPointer = &in;
    size_t inLeft = 1;
    auto *outPointer = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    // Resets the converter's shift state so that one byte's conversion cannot carry over into the
    // next.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == size_t(-1)
        || iconv(converter, nullptr, nullptr, &outPointer, &outLeft) == size_t(-1))
        return UndefinedCharacter;
    // Exactly two bytes out means one UTF-16 unit; no output, or a surrogate pair, counts as
    // undefined.
    return sizeof out - outLeft == sizeof(char16_t) ? out[0] : UndefinedCharacter;
}

} // namespace

std::array<char16_t, 256> codePageCharacters(int windowsCodePage)
{
    std::array<char16_t, 256> characters;
    characters.fill(UndefinedCharacter);
    const QByteArray name = "CP" + QByteArray::number(windowsCodePage);
    const iconv_t converter = iconv_open("UTF-16LE", name.constData());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return characters;
    for (int byte = 0; byte < 256; ++byte)
        characters[std::size_t(byte)] = characterOf(converter, (unsigned char)byte);
    iconv_close(converter);
    return characters;
}
