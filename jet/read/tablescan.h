#pragma once

#include "jet/read/cellrules.h"
#include "jet/read/memo.h"
#include "jet/read/row.h"
#include "jet/read/tabledefinition.h"

#include <unordered_set>
#include <vector>

// The rows of one table, front to back: the data pages its usage map names,
// in order, each page's rows in order. The usage map is a live row of the
// file. A deleted row is passed over; a row kept elsewhere is read where it
// lives, which must be a row of the table marked deleted that no other row
// has led to. Every row is checked whole, each of its cells against its
// column (cellrules.h), before it is the current row. Refuses (ReadError, damaged) a page
// the map names that isn't one of the table's data pages, and for a row
// that can't be split, found or checked. The table ends where its rows end,
// whatever row count its definition states.
class JetTableScan {
public:
    JetTableScan(const JetPages &pages, quint32 definitionPage, int codePage);
    // The table of a definition read already.
    JetTableScan(const JetPages &pages, JetTableDefinition definition);

    const JetTableDefinition &definition() const { return m_definition; }
    // The memos of the table's rows, as the rows' check has claimed them.
    JetMemoReader &memos() { return m_memos; }

    // Back before the first row.
    void rewind();
    // Moves to the next row; false past the last one.
    bool next();
    // The cells of the current row, one per column of the definition.
    const std::vector<JetCell> &cells() const { return m_cells; }

private:
    QByteArrayView dataPage(quint32 number) const;
    QByteArrayView rowWhereItLives(const JetPages::Row &row);

    const JetPages &m_pages;
    JetTableDefinition m_definition;
    JetRowSplitter m_splitter;
    JetMemoReader m_memos;
    JetCellRules m_cellRules;
    std::vector<quint32> m_dataPages;
    std::size_t m_nextPage = 0;
    QByteArrayView m_page;
    int m_rowsOnPage = 0;
    int m_nextRow = 0;
    std::vector<JetCell> m_cells;
    std::unordered_set<quint32> m_movedRowsRead; // page and row
};
