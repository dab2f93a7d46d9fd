#pragma once

#include <QByteArray>
#include <QString>

// One table of a Jet database as CSV, read through the program's own reader:
// a header line of the column names (in double quotes only when a comma, a
// quote or a line break is in one), then one line per row; text in double
// quotes with its quotes doubled, Null as an empty field, numbers as the
// reader's conversions write them (whole numbers as digits). Lines end in a
// line feed. Raises the reader's FatalError for a file it refuses.
QString exportTable(const QByteArray &database, const QString &path, const QString &password, const QString &table);
