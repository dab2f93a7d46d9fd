#pragma once

#include "database/fieldvalue.h"
#include "jet/read/recordset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One table of a Jet database as the program reads it, through the Jet
// reader (jet/read/recordset.h): the loaders and divet-export alike. Every
// error is the program's own, numbered (FatalError): what the reader
// refuses as databaseError() (databaseerror.h) names it, with `path`.
class DatabaseTable {
public:
    // 3343 when the bytes are no readable Jet 3 or Jet 4 database, 3031
    // when its password differs from `password`, 3078 when it has no table
    // `table`.
    DatabaseTable(const QByteArray &bytes, const QString &path, const QString &password, const QString &table);

    // The table's column names, in its order.
    QStringList columnNames() const;

    // Goes back to the first row, where moving to the last row and back
    // again ends: on an empty table there is no current record (3021).
    void rewindToFirstRow();
    // The same, false on an empty table.
    bool moveFirst();
    // Moving past the last row is no error; there is then no current record
    // (false).
    bool moveNext();

    // The cell of the current row in `column` (matched regardless of case)
    // as the loaders' conversions take it: text for Text and Memo columns,
    // a number for the numeric kinds (a date as its day number, True as -1,
    // Currency and Decimal as a double), Null. 3265 when the table has no
    // such column, 3021 without a current row; Binary, OLE object,
    // replication id and the other kinds of bytes raise Type mismatch (13)
    // before they are read.
    FieldValue value(const QString &column);
    // The cell of the current row in column `index` of columnNames(),
    // exactly as its type holds it: 3265 when there is no such column, 3021
    // without a current row.
    jet::read::Value exactValue(qsizetype index);

private:
    template <typename Read>
    auto translated(Read &&read);

    QString m_path;
    jet::read::Recordset m_rows;
};
