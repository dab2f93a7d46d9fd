#pragma once

#include "jet/read/row.h"
#include "jet/read/tabledefinition.h"

#include <unordered_set>
#include <vector>

// The rows of one table, front to back: the data pages its usage map names,
// in order, each page's rows in order. A deleted row is passed over; a row
// kept elsewhere is read where it lives, which must be a row of the table
// marked deleted that no other row has led to. Raises 3343 for a page the
// map names that isn't one of the table's data pages, for a row that can't
// be split or found, and for a table that ends before the row count of its
// definition.
class JetTableScan {
public:
    JetTableScan(const JetPages &pages, quint32 definitionPage, int codePage);
    // The table of a definition read already.
    JetTableScan(const JetPages &pages, JetTableDefinition definition);

    const JetTableDefinition &definition() const { return m_definition; }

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
    std::vector<quint32> m_dataPages;
    std::size_t m_nextPage = 0;
    QByteArrayView m_page;
    int m_rowsOnPage = 0;
    int m_nextRow = 0;
    quint64 m_rowsRead = 0;
    std::vector<JetCell> m_cells;
    std::unordered_set<quint32> m_movedRowsRead; // page and row
};
