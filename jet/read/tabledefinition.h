#pragma once

#include "jet/format/codes.h"
#include "jet/read/pages.h"

#include <QList>
#include <QString>

// A column as the table definition describes it.
struct JetColumn {
    QString name;
    jet::ColumnType type{};
    int number = 0;        // its bit in a row's null mask
    bool fixed = false;
    int fixedOffset = 0;   // from the end of the row's column count
    int variableIndex = 0; // its place in the row's variable offsets
    int length = 0;        // as stated: of a fixed column or a Text column, in bytes
    int fixedBytes = 0;    // what a fixed column takes of the row's fixed part
    int scale = 0;         // of a Numeric column
};

// A table definition page (and the pages it continues on): the columns, the
// row count and where the usage map of the table's data pages lies.
struct JetTableDefinition {
    quint32 page = 0;
    quint32 rowCount = 0;
    int variableColumns = 0;
    quint32 usageMap = 0; // page and row
    QList<JetColumn> columns; // in the order of their numbers

    // Raises 3343 when the definition can't be read whole from the file, or
    // keeps text, memos or OLE objects in the fixed part of a row. Jet 3
    // names are read in `codePage`.
    static JetTableDefinition read(const JetPages &pages, quint32 page, int codePage);
};
