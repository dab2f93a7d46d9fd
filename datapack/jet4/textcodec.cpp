/*
 * Converts UTF-8 text into the bytes a Jet file stores: UCS-2 little-endian for Jet 4, and the
 * database's code page for Jet 3. In a Jet 4 file that compresses text, cells take the compressed
 * form when it is shorter. Every path first decodes the UTF-8 into a QString and throws WriteError
 * on bad input. A code page failure is reported by the first character that has no byte.
 */
#include "datapack/jet4/textcodec.h"

#include "textdata/codepage.h"

#include <QString>
#include <QStringDecoder>
#include <QList>
#include <optional>

namespace jet4 {
namespace {

QString fromUtf8(std::string_view utf8)
{
    // Keep a leading byte-order mark: it is part of the caller's text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        throw WriteError("text is not valid UTF-8");
    return text;
}

// Each UTF-16 unit becomes two bytes, low byte first; a character beyond U+FFFF takes two units.
std::vector<std::uint8_t> ucs2Bytes(const QString &text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(text.size()) * 2);
    for (QChar unit : text) {
        bytes.push_back(std::uint8_t(unit.unicode() & 0xff));
        bytes.push_back(std::uint8_t(unit.unicode() >> 8));
    }
    return bytes;
}

// Encodes one character at a time to find the first one the code page refuses. The final throw
// covers text that fails only as a whole.
[[noreturn]] void refuseFirstUnencodable(const QString &text, int codePage)
{
    const std::string name = "code page " + std::to_string(codePage);
    for (const uint code : text.toUcs4()) {
        const char32_t character = code;
        const QString one = QString::fromUcs4(&character, 1);
        if (!CodePage::encode(codePage, one))
            throw WriteError("the character \"" + one.toStdString() + "\" (U+"
                             + QString::number(code, 16).toUpper().rightJustified(4, '0').toStdString()
                             + ") has no place in " + name);
    }
    throw WriteError("text cannot be written in " + name);
}

constexpr std::size_t longestCompressedMemo = 1024;

// Nothing when a character can't be written compressed.
std::optional<std::vector<std::uint8_t>> compressed(const QString &text)
{
    std::vector<std::uint8_t> bytes{0xff, 0xfe};
    bool oneByte = true;
    for (QChar unit : text) {
        const char16_t code = unit.unicode();
        if ((code & 0xff) == 0)
            return std::nullopt;
        const bool fits = code < 0x100;
        // Each switch between one-byte and two-byte runs costs a 0x00 byte: "aé€" becomes FF FE 61
        // E9 00 AC 20.
        if (fits != oneByte) {
            bytes.push_back(0x00);
            oneByte = fits;
        }
        bytes.push_back(std::uint8_t(code & 0xff));
        if (!fits)
            bytes.push_back(std::uint8_t(code >> 8));
    }
    return bytes;
}

} // namespace

EncodedText encodeText(const format::FileFormat &format, std::string_view utf8)
{
    const QString text = fromUtf8(utf8);
    if (format.text == format::TextEncoding::Ucs2)
        return {ucs2Bytes(text), std::size_t(text.size())};

    const std::optional<QByteArray> bytes = CodePage::encode(format.codePage, text);
    if (!bytes)
        refuseFirstUnencodable(text, format.codePage);
    return {std::vector<std::uint8_t>(bytes->begin(), bytes->end()), std::size_t(bytes->size())};
}

EncodedText encodeCellText(const format::FileFormat &format, std::string_view utf8, bool memo)
{
    EncodedText plain = encodeText(format, utf8);
    if (!format.compressText || (memo && plain.characters > longestCompressedMemo))
        return plain;
    // The UTF-8 is decoded again, because encodeText does not return its QString.
    auto bytes = compressed(fromUtf8(utf8));
    // The compressed form must be strictly shorter; at equal size the plain bytes are kept.
    if (!bytes || bytes->size() >= plain.bytes.size())
        return plain;
    // characters still counts the plain form, so length limits come out the same whether or not
    // the text is compressed.
    return {std::move(*bytes), plain.characters, true};
}

} // namespace jet4
