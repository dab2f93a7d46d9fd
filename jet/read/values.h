#pragma once

#include "jet/read/memo.h"
#include "jet/read/row.h"
#include "jet/read/value.h"

namespace jet::read {

// The values of the cells of a row that the table's scan has checked
// (cellrules.h): each fits its column.
class ValueReader {
public:
    // Jet 3 text is read in `codePage`; memos through the scan's reader,
    // which holds their claims.
    ValueReader(const Pages &pages, int codePage, MemoReader &memos);

    // The cell as its column's type holds it.
    Value value(const ColumnDefinition &column, const Cell &cell);

private:
    QString text(QByteArrayView stored);

    const Pages &m_pages;
    int m_codePage;
    MemoReader &m_memos;
    // Each text is decoded here first: a scan that lets go of one text
    // before it reads the next allocates none.
    QString m_text;
};

} // namespace jet::read
