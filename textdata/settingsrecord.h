#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Record 1 of the settings file "divet.dat": a 16-bit little-endian byte
// count, then the title word in code page 1254. The program writes it and
// divet-pack ships a default one, so both share this encoding.
namespace SettingsRecord {
// A character the code page lacks is written as '?'. Nothing when the word
// is too long for the 16-bit count.
std::optional<QByteArray> encode(const QString &word);
}
