#pragma once

#include <QByteArray>

// Record 1 of "divet.dat" as the program writes it: the word's length in two
// bytes, low byte first, then the word's bytes.
inline QByteArray settingRecord(const QByteArray &word)
{
    QByteArray record;
    record.append(char(word.size() & 0xFF));
    record.append(char((word.size() >> 8) & 0xFF));
    record.append(word);
    return record;
}
