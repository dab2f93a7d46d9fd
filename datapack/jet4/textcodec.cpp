#include "datapack/jet4/textcodec.h"

#include "textdata/codepage1254.h"

#include <QString>
#include <QStringDecoder>
#include <QList>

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

[[noreturn]] void refuseFirstUnencodable(const QString &text)
{
    for (const uint code : text.toUcs4()) {
        const char32_t character = code;
        const QString one = QString::fromUcs4(&character, 1);
        if (!Codepage1254::encode(one))
            throw WriteError("the character \"" + one.toStdString() + "\" (U+"
                             + QString::number(code, 16).toUpper().rightJustified(4, '0').toStdString()
                             + ") has no place in code page 1254");
    }
    throw WriteError("text cannot be written in code page 1254");
}

} // namespace

EncodedText encodeText(const format::FileFormat &format, std::string_view utf8)
{
    const QString text = fromUtf8(utf8);
    if (format.text == format::TextEncoding::Ucs2)
        return {ucs2Bytes(text), std::size_t(text.size())};

    const std::optional<QByteArray> bytes = Codepage1254::encode(text);
    if (!bytes)
        refuseFirstUnencodable(text);
    return {std::vector<std::uint8_t>(bytes->begin(), bytes->end()), std::size_t(bytes->size())};
}

} // namespace jet4
