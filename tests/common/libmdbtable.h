#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A whole table read back through libmdb's bound-column interface, the way
// the program's loaders read it, every value as text; Null and empty text
// both read as a null QString. error is set when the file or the table
// can't be read.
struct LibmdbTable {
    QString error;
    QStringList columns;
    QList<int> columnTypes; // libmdb's MDB_TEXT, MDB_MEMO, MDB_INT, ...
    QList<QStringList> rows;
};

LibmdbTable readWithLibmdb(const QString &file, const QString &table);
