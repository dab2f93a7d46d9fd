#pragma once

#include "jet/read/memo.h"
#include "jet/read/row.h"
#include "jet/read/value.h"

// The values of the cells of a row that the table's scan has checked
// (cellrules.h): each fits its column.
class JetValueReader {
public:
    // Jet 3 text is read in `codePage`; memos through the scan's reader,
    // which holds their claims.
    JetValueReader(const JetPages &pages, int codePage, JetMemoReader &memos);

    // The cell as its column's type holds it.
    jet::Value exact(const JetColumn &column, const JetCell &cell);

private:
    QString text(QByteArrayView stored) const;

    const JetPages &m_pages;
    int m_codePage;
    JetMemoReader &m_memos;
};
