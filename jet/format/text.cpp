#include "jet/format/text.h"

#include "codepage/codepage.h"
#include "jet/format/bytes.h"

namespace jet::text {
namespace {

// Compressed text, character by character to `out`: runs of one byte per
// character and of UCS-2, each 0x00 byte switching from one to the other.
// False when the last run of UCS-2 breaks off after one byte.
template <typename Out>
bool uncompress(QByteArrayView stored, Out &&out)
{
    bool oneByte = true;
    qsizetype i = 2;
    while (i < stored.size()) {
        const std::uint8_t byte = bytes::u8(stored, i);
        if (byte == 0) {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            out(char16_t(byte));
            ++i;
        } else if (i + 1 < stored.size()) {
            out(char16_t(bytes::u16(stored, i)));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<QString> decompress(QByteArrayView stored)
{
    QString text(stored.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype length = 0;
    if (!uncompress(stored, [&](char16_t c) { out[length++] = c; }))
        return std::nullopt;
    text.truncate(length);
    return text;
}

} // namespace

QString decodeUcs2(QByteArrayView stored)
{
    QString text(stored.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(stored.data(), text.size(), text.data());
    return text;
}

bool isCompressed(QByteArrayView stored)
{
    return stored.size() >= 2 && bytes::u8(stored, 0) == CompressedMarker[0]
        && bytes::u8(stored, 1) == CompressedMarker[1];
}

std::optional<QString> decodeJet4(QByteArrayView stored)
{
    if (isCompressed(stored))
        return decompress(stored);
    if (stored.size() % 2 != 0)
        return std::nullopt;
    return decodeUcs2(stored);
}

std::vector<std::uint8_t> encodeJet4(const QString &text)
{
    std::vector<std::uint8_t> stored;
    stored.reserve(std::size_t(text.size()) * 2);
    for (QChar unit : text) {
        stored.push_back(std::uint8_t(unit.unicode() & 0xff));
        stored.push_back(std::uint8_t(unit.unicode() >> 8));
    }
    return stored;
}

std::optional<std::vector<std::uint8_t>> compressJet4(const QString &text)
{
    std::vector<std::uint8_t> stored(std::begin(CompressedMarker), std::end(CompressedMarker));
    bool oneByte = true;
    for (QChar unit : text) {
        const char16_t code = unit.unicode();
        if ((code & 0xff) == 0)
            return std::nullopt;
        const bool fits = code < 0x100;
        if (fits != oneByte) {
            stored.push_back(0x00);
            oneByte = fits;
        }
        stored.push_back(std::uint8_t(code & 0xff));
        if (!fits)
            stored.push_back(std::uint8_t(code >> 8));
    }
    return stored;
}

std::optional<qsizetype> jet4Characters(QByteArrayView stored)
{
    if (isCompressed(stored)) {
        qsizetype count = 0;
        return uncompress(stored, [&](char16_t) { ++count; }) ? std::optional(count) : std::nullopt;
    }
    if (stored.size() % 2 != 0)
        return std::nullopt;
    return stored.size() / 2;
}

QString decodeJet3(QByteArrayView stored, int codePage)
{
    return CodePage::decode(codePage, stored);
}

std::optional<QString> decode(Version version, QByteArrayView stored, int codePage)
{
    if (version == Version::Jet3)
        return decodeJet3(stored, codePage);
    return decodeJet4(stored);
}

std::optional<qsizetype> characters(Version version, QByteArrayView stored)
{
    if (version == Version::Jet3)
        return stored.size();
    return jet4Characters(stored);
}

int jet3CodePage(int recorded)
{
    if (recorded == 874 || (recorded >= 1250 && recorded <= 1258))
        return recorded;
    return CodePage::WindowsWestern;
}

} // namespace jet::text
