#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Windows Turkish code page (1254), the encoding of the program's text files.
namespace Codepage1254 {
// Every byte maps to a character; bytes the code page leaves undefined
// decode to U+FFFD.
QString decode(const QByteArray &bytes);
// Nothing when some character has no byte in the code page.
std::optional<QByteArray> encode(const QString &text);
}
