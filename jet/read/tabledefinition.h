#pragma once

#include "jet/format/codes.h"
#include "jet/read/pages.h"

#include <QList>
#include <vector>
#include <QString>

namespace jet::read {

// A column as the table definition describes it. Each column keeps only
// what its type and its place in a row make it use: an offset in the fixed
// part, or a place among the variable columns' offsets, or (Yes/No) neither;
// a length where it bounds the column's values or its place.
struct ColumnDefinition {
    QString name;
    jet::ColumnType type{};
    int number = 0;        // its bit in a row's null mask
    bool fixed = false;    // in the row's fixed part
    int fixedOffset = 0;   // of a fixed column: from the end of the row's column count
    int variableIndex = 0; // of a variable column: its place in the row's variable offsets
    int length = 0;        // as stated, in bytes: of Text, of the kinds of bytes, of a fixed column
    int fixedBytes = 0;    // what a fixed column takes of the row's fixed part
    int scale = 0;         // of a Numeric column

    // Yes/No keeps its value in its bit of the null mask, nowhere else.
    bool inMaskOnly() const { return type == jet::ColumnType::Boolean; }
    bool variable() const { return !fixed && !inMaskOnly(); }
    bool operator==(const ColumnDefinition &) const = default;
};

// A table definition page (and the pages it continues on): the columns and
// where the usage maps of the table's pages lie. Its row count is not
// kept: Access brings it up to date after the rows, so the rows are the
// table.
struct TableDefinition {
    quint32 page = 0;
    std::vector<quint32> chain; // the pages it goes on to, in order
    int maxColumns = 0;      // the most columns a row of the table holds
    int variableColumns = 0; // the places in a row's variable offsets
    quint32 usageMap = 0;    // page and row of the map of the table's data pages
    quint32 freeMap = 0;     // page and row of the map of its pages with room
    QList<ColumnDefinition> columns; // in the order of their numbers

    bool operator==(const TableDefinition &) const = default;

    // Refuses the file (ReadError, damaged) when the definition can't be
    // read whole from the pages its stated length needs, or breaks a rule of
    // the format (definitionrules.h). Jet 3 names are read in `codePage`.
    static TableDefinition read(const Pages &pages, quint32 page, int codePage);
};

} // namespace jet::read
