#pragma once

#include "jet/read/cellrules.h"
#include "jet/read/memo.h"
#include "jet/read/row.h"
#include "jet/read/tabledefinition.h"

#include <unordered_set>
#include <vector>

namespace jet::read {

// The rows of one table, front to back: the data pages its usage map names,
// in order, each page's rows in order. The usage map is a live row of the
// file. A deleted row is passed over; a row kept elsewhere is read where it
// lives, which must be a row of the table marked deleted that no other row
// has led to. Every row is checked whole, each of its cells against its
// column (cellrules.h), before it is the current row. Refuses (ReadError, damaged, naming the row) a page
// the map names that isn't one of the table's data pages, and for a row
// that can't be split, found or checked. The table ends where its rows end,
// whatever row count its definition states.
class TableScan {
public:
    TableScan(const Pages &pages, quint32 definitionPage, int codePage);
    // The table of a definition read already.
    TableScan(const Pages &pages, TableDefinition definition);

    const TableDefinition &definition() const { return m_definition; }
    // The data pages its usage map names, in order.
    const std::vector<quint32> &mappedPages() const { return m_dataPages; }
    // The memos of the table's rows, as the rows' check has claimed them.
    MemoReader &memos() { return m_memos; }

    // Back before the first row.
    void rewind();
    // Moves to the next row; false past the last one.
    bool next();
    // The cells of the current row, one per column of the definition.
    const std::vector<Cell> &cells() const { return m_cells; }

private:
    bool nextRow();
    QByteArrayView dataPage(quint32 number) const;
    QByteArrayView rowWhereItLives(const Pages::StoredRow &row);

    const Pages &m_pages;
    TableDefinition m_definition;
    RowSplitter m_splitter;
    MemoReader m_memos;
    CellRules m_cellRules;
    std::vector<quint32> m_dataPages;
    std::size_t m_nextPage = 0;
    QByteArrayView m_page;
    int m_rowsOnPage = 0;
    int m_nextRow = 0;
    qint64 m_rowsRead = 0; // the current row's number, from 1
    bool m_onRow = false;  // a row is read, not only its page
    std::vector<Cell> m_cells;
    std::unordered_set<quint32> m_movedRowsRead; // page and row
};

} // namespace jet::read
