#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Record 1 of the setting file "divet.dat", at its first byte: a 16-bit
// little-endian byte count, then the title word in code page 1254. Nothing
// after the word is read. The program writes and reads it, and divet-pack
// ships a default one, so all share this one description.
namespace SettingsRecord {

// A character the code page lacks is written as '?'. Nothing when the word
// is too long for the 16-bit count.
std::optional<QByteArray> encode(const QString &word);

// The word of the record `file` holds, read from its start (the current
// position). Bytes missing at the end read as zero, so a file shorter than
// the count holds an empty word; a count larger than the bytes that follow
// it gives the bytes that are there. Nothing when the file can't be read.
std::optional<QString> read(QFile &file);

}
