/*
 * Reads the start of an Access database. It checks the signature and version byte, then undoes RC4
 * over a copy of the first 2048 bytes from 0x18 on to get the code page and the stored password.
 * Each call works on its own copy, so the file is left untouched.
 */
#include "textdata/jetheader.h"

#include "textdata/jettext.h"

#include <QtEndian>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int VersionOffset = 0x14;
constexpr int ObfuscatedStart = 0x18;
constexpr int CodePageOffset = 0x3C;
constexpr int PasswordOffset = 0x42;
constexpr int CreationDateOffset = 0x72;
constexpr int Jet3PageSize = 2048;
// The length is given so the embedded NUL bytes stay in the 20-byte signature.
const QByteArray Signature("\0\x01\0\0Standard Jet DB\0", 20);

// The header past 0x18 is hidden by RC4 with a fixed key.
void revealHeader(QByteArray &header, int length)
{
    const std::array<std::uint8_t, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<std::uint8_t, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = std::uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % key.size()]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    auto *bytes = reinterpret_cast<std::uint8_t *>(header.data()) + ObfuscatedStart;
    // RC4's keystream depends only on position, so revealing a shorter prefix gives the same
    // bytes.
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        bytes[n] ^= state[(state[i] + state[j]) & 0xFF];
    }
}

// The code page field of a header revealed past it.
int recordedCodePage(const QByteArray &revealed)
{
    return qFromLittleEndian<quint16>(revealed.constData() + CodePageOffset);
}

// Jet 4 masks the password once more with the whole days of the creation
// date, a 32-bit little-endian value repeated over the password bytes.
std::array<std::uint8_t, 4> creationDateMask(const QByteArray &header)
{
    double date = 0;
    std::memcpy(&date, header.constData() + CreationDateOffset, sizeof date);
    date = qFromLittleEndian(date);
    const double days = std::trunc(date);
    // Days outside 32 bits give a zero mask, leaving the password as stored; 1000.5 days gives
    // 1000, mask E8 03 00 00.
    const auto whole = (days >= INT32_MIN && days <= INT32_MAX) ? std::int32_t(days) : 0;
    std::array<std::uint8_t, 4> mask;
    qToLittleEndian(whole, mask.data());
    return mask;
}

QString untilNul(const QString &text)
{
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

} // namespace

std::optional<JetHeader::Version> JetHeader::version(const QByteArray &file)
{
    if (file.size() < Jet3PageSize || !file.startsWith(Signature))
        return std::nullopt;
    switch (file[VersionOffset]) {
    case 0:
        return Version::Jet3;
    case 1:
        // Jet 4 also needs at least 4096 bytes, one page of its size.
        return file.size() >= 2 * Jet3PageSize ? std::optional(Version::Jet4) : std::nullopt;
    default:
        return std::nullopt;
    }
}

int JetHeader::codePage(const QByteArray &file)
{
    QByteArray header = file.left(Jet3PageSize);
    // 0x3C + 2 - 0x18 = 38 bytes reveal up to the end of the two-byte code page field.
    revealHeader(header, CodePageOffset + 2 - ObfuscatedStart);
    return recordedCodePage(header);
}

QString JetHeader::password(const QByteArray &file, Version version)
{
    QByteArray header = file.left(Jet3PageSize);
    if (version == Version::Jet3) {
        // 126 bytes reach 0x96, past the 20-byte Jet 3 password at 0x42.
        revealHeader(header, 126);
        const int codePage = JetText::jet3CodePage(recordedCodePage(header));
        return untilNul(JetText::decodeJet3(QByteArrayView(header).sliced(PasswordOffset, 20), codePage));
    }

    // 128 bytes reach 0x98, covering the 40-byte password at 0x42 and the 8-byte date at 0x72.
    revealHeader(header, 128);
    QByteArray stored = header.mid(PasswordOffset, 40);
    const auto mask = creationDateMask(header);
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = char(std::uint8_t(stored[i]) ^ mask[i % 4]);
    // The 40 bytes become 20 UTF-16 units, each little-endian.
    QString text(stored.size() / 2, Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(stored.constData() + 2 * i));
    return untilNul(text);
}
