#pragma once

#include "textdata/surainforecord.h"
#include "tools/pack/quranpackage.h"

#include <QByteArray>
#include <QStringList>

// The sura information file "sureler.dat" (surainforecord.h): Turkish
// background texts. Record 1 introduces the reader and its sources; record
// s + 1 belongs to sura s.
namespace SuraInfo {

struct Sources {
    QString packageVersion;
    QString firstLanguage;  // of the "sure" and "Ayet" columns
    QString secondLanguage; // of the "Sura" and "Verse" columns
};

QString introduction(const Sources &sources);

// Record 1 and one record per sura, composed from the Turkish translation's
// names and the English one's meanings. Throws PackError naming the sura and
// its file when a name can't stand in the file: a character outside code
// page 1254, a "<", a line break, or a record longer than
// SuraInfoRecord::MaxLength.
QStringList records(const Sources &sources, const Translation &turkish,
                    const Translation &english);

// The file's bytes: each record, "<", and a line break the reader skips.
// Throws PackError naming file should a record not fit code page 1254.
QByteArray encode(const QStringList &records, const QString &file);
}
