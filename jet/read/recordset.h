#pragma once

#include "jet/read/fieldvalue.h"
#include "jet/read/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// One table of a Jet database, read front to back from a file held in
// memory, one row at a time; each cell is fetched by column name. The
// database is opened read-only, and `bytes` must stay untouched while the
// recordset lives.
class JetRecordset {
public:
    // Raises FatalError: 3343 when the bytes are no readable Jet 3 or Jet 4
    // database, 3031 when its password differs from `password`, 3078 when it
    // has no table `table`.
    JetRecordset(const QByteArray &bytes, const QString &path, const QString &password, const QString &table);
    ~JetRecordset();
    JetRecordset(const JetRecordset &) = delete;
    JetRecordset &operator=(const JetRecordset &) = delete;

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

    // The cell of the current row in `column` (matched regardless of case):
    // 3265 when the table has no such column, 3021 without a current row.
    FieldValue value(const QString &column);
    // The cell of the current row in column `index` of columnNames(),
    // exactly as its type holds it: 3265 when there is no such column, 3021
    // without a current row.
    jet::Value exactValue(qsizetype index);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
