#pragma once

#include "textdata/fixedtable.h"
#include "textdata/int16.h"
#include "textdata/surainforecord.h"

#include <QByteArrayView>
#include <QString>

// The background texts of the sura information window, read from
// "sureler.dat" beside the program (surainforecord.h); a record is kept as
// exactly 3000 characters.
class SuraInfoTable {
public:
    static constexpr int RecordLength = SuraInfoRecord::MaxLength;

    // Every slot starts as 3000 NUL characters.
    SuraInfoTable();

    // Reads the whole file into InfoRecord 1, 2, ... in file order. Slots the
    // file doesn't reach keep what they held. Raises FatalError: file not
    // found (53), a file that can't be opened or read or is no regular file
    // (75), an empty file (62), a 121st record (9, after 1..120 are stored).
    void SU();

    FixedTable<QString, SuraInfoRecord::MaxRecords> InfoRecord; // slot 0 is never written
    Int16 InfoNext;                      // slot of the next complete record
    QString InfoText;                    // the record being collected, at most 3000 characters

private:
    void readPiece(QByteArrayView bytes);
    void collect(QByteArrayView bytes);
};
