#pragma once

// Reads a whole table back through libmdb's bound-column interface, the
// way the program's loaders read the data pack.

#include <QString>
#include <QStringList>
#include <QList>

struct LibmdbTable {
    bool found = false;
    QStringList columnNames;
    QList<int> columnTypes;   // Jet type codes
    QList<QStringList> rows;  // libmdb renders Null and "" alike as ""
};

LibmdbTable readWithLibmdb(const QString &path, const QString &tableName);
