#pragma once

// Text as a Jet file stores it, decoded and encoded side by side.
//
// Jet 4: UCS-2, little-endian; or, after the marker FF FE, compressed: runs
// of one byte per character (the high byte being 0) and runs of UCS-2, each
// 0x00 byte switching from one to the other, starting with one byte per
// character. Jet 3: one byte per character, in the code page of the machine
// that wrote the file.

#include "jet/format/format.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace jet::text {

inline constexpr std::uint8_t CompressedMarker[2] = {0xFF, 0xFE};
// A memo is compressed only up to this many characters.
inline constexpr qsizetype MaxCompressedMemoCharacters = 1024;

bool isCompressed(QByteArrayView stored);

// Whole and unchanged; nothing when the bytes don't end with a whole
// character: plain text of odd length, or compressed text whose last run of
// UCS-2 breaks off after one byte.
std::optional<QString> decodeJet4(QByteArrayView stored);
// How many characters decodeJet4() reads, without reading them into text;
// nothing where it gives nothing.
std::optional<qsizetype> jet4Characters(QByteArrayView stored);
// Plain UCS-2, even where it starts with the marker: the password.
QString decodeUcs2(QByteArrayView stored);
std::vector<std::uint8_t> encodeJet4(const QString &text);
// Nothing when a character has a low byte of 0, which would read as a
// switch.
std::optional<std::vector<std::uint8_t>> compressJet4(const QString &text);

QString decodeJet3(QByteArrayView stored, int codePage);

// Text of either version; `codePage` is that of Jet 3 text. Nothing where
// decodeJet4() gives nothing.
std::optional<QString> decode(Version version, QByteArrayView stored, int codePage);
// The same into `text`, whose memory serves again where no other string
// shares it, so that a reader decoding cell after cell into one string
// allocates only for a longer text. False where decode() gives nothing
// (`text` is then undefined).
bool decodeInto(Version version, QByteArrayView stored, int codePage, QString &text);

// How many characters decode() reads; nothing where it gives nothing.
std::optional<qsizetype> characters(Version version, QByteArrayView stored);

// The code page Jet 3 text is read in, from the one the file's header
// records: a Windows single-byte code page as it is; 0 or any other value,
// as other readers take it, Windows Western (1252).
int jet3CodePage(int recorded);

} // namespace jet::text
