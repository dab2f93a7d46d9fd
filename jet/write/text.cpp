/*
 * Turns UTF-8 into the bytes a file stores for text. Jet 4 text goes through text::encodeJet4 and
 * is counted in UTF-16 units. Any other version encodes through CodePage::encode in
 * format.codePage and is counted in bytes. encodeCellText may instead keep text::compressJet4's
 * output. Every failure is raised as a WriteError.
 */
#include "jet/write/text.h"

#include "codepage/codepage.h"
#include "jet/format/text.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace jet::write {
namespace {

QString fromUtf8(std::string_view utf8)
{
    // Keep a leading byte-order mark: it is part of the caller's text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoder is stateless, so hasError reflects this one call alone.
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        throw WriteError("text is not valid UTF-8");
    return text;
}

// Reached only after the whole text failed to encode. It encodes one code point at a time to name
// the first that fails, and falls back to a general message when every character encodes on its
// own.
[[noreturn]] void refuseFirstUnencodable(const QString &text, int codePage)
{
    const std::string name = "code page " + std::to_string(codePage);
    // Code points come from toUcs4, so a surrogate pair is named as one character. The number is
    // padded to at least four hex digits, as in U+00E9.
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

} // namespace

EncodedText encodeText(const FileFormat &format, std::string_view utf8)
{
    const QString text = fromUtf8(utf8);
    if (format.version == Version::Jet4)
        return {text::encodeJet4(text), std::size_t(text.size())};

    const std::optional<QByteArray> bytes = CodePage::encode(format.codePage, text);
    if (!bytes)
        refuseFirstUnencodable(text, format.codePage);
    return {std::vector<std::uint8_t>(bytes->begin(), bytes->end()), std::size_t(bytes->size())};
}

EncodedText encodeCellText(const FileFormat &format, std::string_view utf8, bool memo)
{
    // The plain encoding checks the UTF-8 first and is the answer whenever compression is not
    // used.
    EncodedText plain = encodeText(format, utf8);
    if (!format.compressText
        || (memo && plain.characters > std::size_t(text::MaxCompressedMemoCharacters)))
        return plain;
    // The UTF-8 is decoded a second time because encodeText does not return its QString.
    auto bytes = text::compressJet4(fromUtf8(utf8));
    // Compressed bytes are kept only when they are strictly shorter. The character count is taken
    // from the plain encoding.
    if (!bytes || bytes->size() >= plain.bytes.size())
        return plain;
    return {std::move(*bytes), plain.characters, true};
}

} // namespace jet::write
