#pragma once

#include "jet/format/codes.h"
#include "jet/read/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace jet::read {

// One table of a Jet database, read front to back from a file held in
// memory, one row at a time. The database is opened read-only, and `bytes`
// must stay untouched while the recordset lives. Anything of the file that
// can't be read raises ReadError (readerror.h).
class Recordset {
public:
    // Raises ReadError: damaged when the bytes are no readable Jet 3 or Jet 4
    // database, wrong password when its password differs from `password`,
    // table not found when it has no table `table`.
    Recordset(const QByteArray &bytes, const QString &password, const QString &table);
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // The table's column names, in its order.
    QStringList columnNames() const;
    qsizetype columnCount() const;
    // The index in columnNames() of `column`, matched regardless of case.
    std::optional<qsizetype> columnIndex(const QString &column) const;
    jet::ColumnType columnType(qsizetype index) const;

    // Goes back to the first row; false on an empty table, which then has
    // no current row.
    bool moveFirst();
    // Moving past the last row is no error; there is then no current row
    // (false).
    bool moveNext();
    bool onRow() const;

    // The cell of the current row in column `index` of columnNames(): Null
    // or not, and exactly as its type holds it. Only on a row, and for a
    // column the table has (std::out_of_range otherwise).
    bool isNull(qsizetype index) const;
    Value value(qsizetype index);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace jet::read
