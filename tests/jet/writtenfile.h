#pragma once

// A file the Jet writer wrote, with where its structures lie, found with
// the format's own tables (jet/format): for tests that damage it in one
// place. The verse table "divet" is defined on the page after the
// catalog's, further tables on the pages after it.

#include "jet/format/codes.h"
#include "jet/format/format.h"

#include <QByteArray>
#include <QString>
#include <vector>

class WrittenFile {
public:
    static constexpr quint32 TablePage = jet::Catalog::DefinitionPage + 1;

    // Where a row lies: from `start` up to `end`.
    struct Span {
        qsizetype start;
        qsizetype end;
    };

    WrittenFile(QByteArray bytes, jet::Version version);

    quint16 u16(qsizetype at) const;
    quint32 u32(qsizetype at) const;
    void put16(qsizetype at, quint16 value);
    void put32(qsizetype at, quint32 value);

    qsizetype page(quint32 number) const { return qsizetype(number) * format.pageSize; }
    // The entry of a row in its page's row offsets, its flags set.
    qsizetype rowOffset(quint32 pageAndRow) const;
    void flagRow(quint32 pageAndRow, quint16 flags);
    Span row(quint32 pageAndRow) const;
    qsizetype rowStart(quint32 pageAndRow) const { return row(pageAndRow).start; }
    // The row stored anew as `stored`, longer or shorter: the rows below it
    // on its page move, its free space shrinks or grows.
    void replaceRow(quint32 pageAndRow, const QByteArray &stored);

    // A field of a table definition: on the definition page, of the table
    // (format.table), of a column's entry (format.column).
    qsizetype definition(quint32 definitionPage, int field) const { return page(definitionPage) + field; }
    qsizetype columnEntry(quint32 definitionPage, const QString &name) const;
    // A column's name, stored anew: the names after it move.
    void rename(quint32 definitionPage, const QString &name, const QByteArray &stored);
    // Text as a column name or Text cell of the version stores it, plain.
    QByteArray stored(const QString &text) const;

    // The cells of a row of the table defined on `definitionPage`.
    qsizetype fixedCell(quint32 definitionPage, quint32 pageAndRow, const QString &column) const;
    Span variableCell(quint32 definitionPage, quint32 pageAndRow, const QString &column) const;
    // A variable cell that holds Null given `stored` (replaceRow()).
    void fillNullCell(quint32 definitionPage, quint32 pageAndRow, const QString &column, const QByteArray &stored);

    // The page and row of row `row` (from 1) of the verse table; where its
    // cell in `column` lies; where a memo cell's data lies.
    quint32 tableRow(int row) const;
    qsizetype cell(int row, const QString &column) const;
    quint32 memoData(qsizetype cell) const { return u32(cell + jet::Memo::DataPointer); }

    // The catalog's row of the object `name`.
    quint32 catalogRow(const QString &name) const;

    jet::Version version() const { return format.version; }

    QByteArray bytes;
    const jet::Format &format;

private:
    struct Name {
        qsizetype at; // its length, then its bytes
        QString text;
    };
    std::vector<Name> names(quint32 definitionPage) const;
    qsizetype columnEntries(quint32 definitionPage) const;
    int columnCount(quint32 definitionPage) const;
    std::vector<int> variableOffsets(quint32 definitionPage, Span row) const;
};
