#pragma once

#include "jet/read/memo.h"
#include "jet/read/row.h"

#include <vector>

namespace jet::read {

// Every cell of a row must fit its column, whether it is read or not, so
// that a reader of one column refuses what a reader of all refuses: a
// number at least as long as its type; text that ends with a whole
// character and is no longer than its column allows; bytes no longer than
// their column allows; a memo or OLE object whose long-value rows can all be
// found and are claimed for it (memo.h), so that no two cells share one.
// Text is counted, not decoded; a memo's bytes are gathered only when its
// text is compressed. A cell that doesn't fit is refused as damaged
// (ReadError, rules.h).
class CellRules {
public:
    CellRules(const Pages &pages, const TableDefinition &table, MemoReader &memos);

    // The cells of one row, one per column of the table.
    void check(const std::vector<Cell> &cells);

private:
    void checkText(const ColumnDefinition &column, QByteArrayView stored, int mostCharacters) const;
    void checkMemo(const ColumnDefinition &column, QByteArrayView cell);

    const Pages &m_pages;
    const TableDefinition &m_table;
    MemoReader &m_memos;
};

} // namespace jet::read
