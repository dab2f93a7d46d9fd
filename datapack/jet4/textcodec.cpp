#include "datapack/jet4/textcodec.h"

#include "datapack/jet4writer.h"

#include <QString>
#include <QStringDecoder>

namespace jet4 {

std::u16string toUtf16(std::string_view utf8)
{
    // Keep a leading byte-order mark: it is part of the caller's text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        throw WriteError("text is not valid UTF-8");
    return text.toStdU16String();
}

std::string toUtf8(std::u16string_view utf16)
{
    return QString::fromUtf16(utf16.data(), qsizetype(utf16.size())).toStdString();
}

std::vector<std::uint8_t> ucs2Bytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit & 0xff));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    return bytes;
}

} // namespace jet4
