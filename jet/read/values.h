#pragma once

#include "jet/read/fieldvalue.h"
#include "jet/read/memo.h"
#include "jet/read/row.h"

// The value of a cell, as the loaders' conversions take it: text for Text
// and Memo columns, a number for the numeric kinds (a date as its day
// number, True as -1), Null. Binary, OLE object and replication id cells
// raise Type mismatch (13); a cell too short for its kind, or a memo that
// can't be read, 3343.
class JetValueReader {
public:
    // Jet 3 text is read in `codePage`.
    JetValueReader(const JetPages &pages, int codePage);

    FieldValue value(const JetColumn &column, const JetCell &cell);

    // The table is read again from its start.
    void startAgain() { m_memos.startAgain(); }

private:
    double numeric(const JetColumn &column, QByteArrayView stored) const;

    const JetPages &m_pages;
    int m_codePage;
    JetMemoReader m_memos;
};
