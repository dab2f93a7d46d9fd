#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A whole table read back through the program's Jet reader, every value as
// text (numbers as the loaders' conversions write them); Null reads as a
// null QString, empty text as an empty one. error holds the reader's error
// when the file or the table can't be read.
struct JetReaderTable {
    QString error;
    QStringList columns;
    QList<int> columnTypes; // as the file numbers them: 0x0A Text, 0x0C Memo, 0x03 Integer, ...
    QList<QStringList> rows;
};

JetReaderTable readWithJetReader(const QString &file, const QString &table, const QString &password);
