#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A whole table read through libmdb, every value as text; a Null reads as a
// null QString. error is set when the file or the table can't be read.
struct MdbRows {
    QString error;
    QStringList columns;
    QList<int> columnTypes; // libmdb's MDB_TEXT, MDB_MEMO, MDB_INT, ...
    QList<QStringList> rows;
};

MdbRows readMdbRows(const QString &file, const QString &table);
