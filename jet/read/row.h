#pragma once

#include "jet/read/tabledefinition.h"

#include <limits>
#include <vector>

namespace jet::read {

// One cell of a row: Null, or the bytes it stores. A yes/no column stores
// nothing: its value is its bit of the null mask, set for True.
struct Cell {
    bool isNull = true;
    QByteArrayView bytes;
};

// Splits the rows of one table into their cells. The whole row is checked,
// for every column and not only those read: it holds a column at least and
// no more than its table's definition allows, its counts and null mask lie
// within it, its variable offsets run in order up to the end of its data,
// every fixed column lies within its fixed part, every variable column it
// holds has its place among its offsets, and every place belongs to a
// column its count covers. A row that fails is refused as damaged
// (ReadError, rules.h).
//
// A row written before later columns were added holds fewer columns (its
// count says how many): those it leaves out are Null. Written before the
// table had any variable column, it has no variable part at all. (Where
// every variable column left came later but one since deleted was there,
// the row's variable part goes unread: no column left is kept in it.)
class RowSplitter {
public:
    RowSplitter(const Pages &pages, const TableDefinition &table);

    // One cell per column of the table, in its order.
    void split(QByteArrayView row, std::vector<Cell> &cells);

private:
    // Tells the pages' observer of the row's fields.
    void report(QByteArrayView row, qsizetype variablePart, qsizetype maskSize, const std::vector<Cell> &cells) const;

    const Pages &m_pages;
    const TableDefinition &m_table;
    int m_firstVariableNumber = std::numeric_limits<int>::max();
    std::vector<int> m_offsets;
};

} // namespace jet::read
