#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// One table of a Jet database as CSV, read through the program's own reader
// and handed on a line at a time as it is read, in UTF-8: a header line of
// the column names (in double quotes only when a comma, a quote or a line
// break is in one), then one line per row, each cell as csvField()
// (valuetext.h) writes it. Lines end in a line feed. Raises the program's
// FatalError (databasetable.h) for a file it refuses, also after lines are
// handed on.
void exportTable(const QByteArray &database, const QString &path, const QString &password, const QString &table,
                 const std::function<void(const QByteArray &line)> &writeLine);
