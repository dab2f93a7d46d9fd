#pragma once

#include "jet/read/fieldvalue.h"
#include "jet/read/memo.h"
#include "jet/read/row.h"
#include "jet/read/value.h"

// The values of cells. A cell must fit its column's kind: a number at least
// as long as its type, text that ends with a whole character and is no
// longer than its column allows, a memo or OLE object that can be read
// whole; one that doesn't raises 3343.
class JetValueReader {
public:
    // Jet 3 text is read in `codePage`.
    JetValueReader(const JetPages &pages, int codePage);

    // The cell as its column's type holds it.
    jet::Value exact(const JetColumn &column, const JetCell &cell);

    // The cell as the loaders' conversions take it: text for Text and Memo
    // columns, a number for the numeric kinds (a date as its day number,
    // True as -1), Null. Binary, OLE object, replication id and unknown
    // cells raise Type mismatch (13) before they are read.
    FieldValue value(const JetColumn &column, const JetCell &cell);

    // The table is read again from its start.
    void startAgain() { m_memos.startAgain(); }

private:
    QString text(QByteArrayView stored) const;

    const JetPages &m_pages;
    int m_codePage;
    JetMemoReader m_memos;
};
