#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Single-byte Windows code pages (874, 1250 to 1258), one byte per
// character. The program's own files are in Windows Turkish; a Jet 3
// database keeps its text in the code page its header records.
namespace CodePage {

inline constexpr int WindowsTurkish = 1254;
inline constexpr int WindowsWestern = 1252;

// Every byte becomes one character; a byte the code page leaves undefined,
// and every byte of a code page this machine can't convert, becomes U+FFFD.
QString decode(int windowsCodePage, QByteArrayView bytes);

// Nothing when a character has no byte in the code page.
std::optional<QByteArray> encode(int windowsCodePage, const QString &text);

}
