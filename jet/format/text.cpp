/*
 * Turns Jet's stored text into QString and back. Jet 4 bytes are either plain little-endian UCS-2
 * or, after the two-byte marker, the compressed form that uncompress() walks; Jet 3 bytes go
 * through a code page. decodeInto() is the path the decoders share: it picks the form from the
 * version and the marker, and ends with notNull(). jet4Characters() counts through the same walk
 * without building a string, so its count matches what decoding would give.
 */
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
    // Starts past the marker; both callers reach this only after isCompressed() has held.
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

bool decompressInto(QByteArrayView stored, QString &text)
{
    // Each stored byte gives at most one character, so the input's size bounds the output. For
    // example, FF FE 41 42 fills 2 of the 4 units, and truncate() then drops the rest.
    text.resize(stored.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype length = 0;
    if (!uncompress(stored, [&](char16_t c) { out[length++] = c; }))
        return false;
    text.truncate(length);
    return true;
}

void ucs2Into(QByteArrayView stored, QString &text)
{
    // Halving drops an odd last byte; decodeInto() refuses odd sizes before it gets here, but
    // decodeUcs2() does not.
    text.resize(stored.size() / 2);
    qFromLittleEndian<quint16>(stored.data(), text.size(), text.data());
}

// Text read is never null, also where it is empty.
void notNull(QString &text)
{
    // Empty input can leave the string null; it is replaced with an empty one.
    if (text.isNull())
        text = QStringLiteral("");
}

} // namespace

QString decodeUcs2(QByteArrayView stored)
{
    QString text;
    ucs2Into(stored, text);
    notNull(text);
    return text;
}

bool isCompressed(QByteArrayView stored)
{
    return stored.size() >= 2 && bytes::u8(stored, 0) == CompressedMarker[0]
        && bytes::u8(stored, 1) == CompressedMarker[1];
}

std::optional<QString> decodeJet4(QByteArrayView stored)
{
    QString text;
    if (!decodeInto(Version::Jet4, stored, 0, text))
        return std::nullopt;
    return text;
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
        // A low byte of 0 would be written as a switch byte in either run. U+0100, for example,
        // would be stored as 00 01.
        if ((code & 0xff) == 0)
            return std::nullopt;
        // A switch byte is written only where the kind of run changes. "a", U+4E2D, "b" is stored
        // as FF FE 61 00 2D 4E 00 62.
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
    // Odd length means a broken UCS-2 unit, which decodeInto() refuses as well.
    if (stored.size() % 2 != 0)
        return std::nullopt;
    return stored.size() / 2;
}

QString decodeJet3(QByteArrayView stored, int codePage)
{
    return CodePage::decode(codePage, stored);
}

bool decodeInto(Version version, QByteArrayView stored, int codePage, QString &text)
{
    // Jet 3 text never fails here: whatever the code page returns is taken.
    if (version == Version::Jet3) {
        text = decodeJet3(stored, codePage);
        return true;
    }
    if (isCompressed(stored)) {
        if (!decompressInto(stored, text))
            return false;
    } else if (stored.size() % 2 == 0) {
        ucs2Into(stored, text);
    } else {
        return false;
    }
    notNull(text);
    return true;
}

std::optional<QString> decode(Version version, QByteArrayView stored, int codePage)
{
    QString text;
    if (!decodeInto(version, stored, codePage, text))
        return std::nullopt;
    return text;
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
