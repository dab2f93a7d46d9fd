#pragma once

#include "jet/read/filecheck.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What divet-export prints of a whole Jet database, a line at a time in
// UTF-8, each ended by a line feed. Both raise the program's FatalError
// (databaseerror.h) for a file that can't be opened at all: no Jet
// database, a wrong password, a catalog whose tables can't be listed.

// The user tables, one name a line, in the catalog's order.
void listTables(const QByteArray &database, const QString &path, const QString &password,
                const std::function<void(const QByteArray &line)> &writeLine);

// Every table, the system tables too, one line each as checkLine() words
// it; true when every table reads.
bool checkDatabase(const QByteArray &database, const QString &path, const QString &password,
                   const std::function<void(const QByteArray &line)> &writeLine);

// A table's name, then "reads" or why it doesn't: each rule it breaks and
// where.
QString checkLine(const jet::read::TableCheck &table);
