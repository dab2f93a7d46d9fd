#pragma once

#include "jet/write/jetwriter.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// Where row `row` (from 1) of the table defined on page 3 (the one table of
// a fixture, or of the data pack) lies in the file: from `start` up to
// `end`.
struct TableRowSpan {
    qsizetype start;
    qsizetype end;
};
TableRowSpan tableRowSpan(const QByteArray &file, jet::Version format, int row);

// A verse database shaped like the data pack, with short synthetic texts a
// test can predict: table "divet" with "sure", "Sura" (Text), "Length",
// "location" (Integer), "Ayet", "Verse" (Memo); one row per verse with the
// real verse counts (6,236 rows); the sura columns filled in rows 1..114 and
// Null below; the database password of the build.
//
//   FixtureDatabase::writeConsistent(folder);                     // as is
//   FixtureDatabase().withNull(114, "sure").write(folder);        // a variant
class FixtureDatabase {
public:
    static constexpr int VerseRows = 6236;
    static constexpr int SuraRows = 114;

    // Verse counts of suras 1..114 (index 0 is sura 1); they add up to 6,236.
    static const std::array<int, SuraRows> &verseCounts();
    // Verse number of the first verse of sura 1..114.
    static int firstVerse(int sura);
    // "tr 2:5" / "en 2:5" for verse 5 of sura 2.
    static QString turkishVerse(int sura, int verse);
    static QString englishVerse(int sura, int verse);
    // The texts of a verse number 1..6236.
    static QString turkishVerseText(int verseNumber);
    static QString englishVerseText(int verseNumber);
    // "Sure 2" / "Sura 2", or " Sure 2  " with padded names.
    static QString turkishName(int sura, bool padded = false);
    static QString englishName(int sura, bool padded = false);
    // Sura 5's English name and the English text of its first verse as the
    // data pack holds them: longer than the sura list and the results list
    // are wide.
    static QString longEnglishName();
    static QString longEnglishVerse();

    // Writes the consistent database as "divette.mdb" into `folder` and
    // returns its path.
    static QString writeConsistent(const QString &folder);

    FixtureDatabase();

    // Keeps the first `rows` rows; rows added past 6,236 hold Null.
    FixtureDatabase &withRowCount(int rows);
    FixtureDatabase &withoutColumn(const QString &column);
    // Sets one cell, row counted from 1. A QString is text, a whole number
    // or a double a number, a null QVariant Null. A numeric column turns to
    // Long Integer, Double or Text (its numbers then written as digits) when
    // the value needs it.
    FixtureDatabase &withCell(int row, const QString &column, const QVariant &value);
    FixtureDatabase &withNull(int row, const QString &column);
    FixtureDatabase &withPaddedNames();
    // Sura 5's English name and first verse are the long ones above.
    FixtureDatabase &withLongEnglishTexts();
    FixtureDatabase &withPassword(const QString &password);
    FixtureDatabase &withTableName(const QString &name);
    // Another table beside the verse table, defined on the pages after it.
    FixtureDatabase &withTable(const jet::write::Table &table);
    // Jet 4 unless told otherwise, its text compressed as Access writes it;
    // Jet 3 keeps the texts in code page 1254.
    FixtureDatabase &withFormat(jet::Version format);
    // Jet 4 text as plain UCS-2, as the data pack has it.
    FixtureDatabase &withUncompressedText();
    // Jet 3 text written in code page `text`, the header recording
    // `recorded`.
    FixtureDatabase &withJet3CodePages(int text, int recorded);
    // The file ends after `size` bytes, as a copy that broke off would.
    FixtureDatabase &cutTo(qsizetype size);
    // Row `row` stores only its first `count` columns, as a row written
    // before the later columns were added to the table: the cells it leaves
    // out are Null, and the row says it holds `count` columns.
    FixtureDatabase &withRowStoringColumns(int row, int count);
    // Row `row` says it stores `count` columns, more than the table has and
    // than its bytes can hold: a damaged row that no reader can split.
    FixtureDatabase &withRowClaimingColumns(int row, int count);

    QByteArray bytes() const;
    // Writes "divette.mdb" into `folder` and returns its path.
    QString write(const QString &folder) const;

private:
    struct StoredCount {
        int row;
        int count;
    };

    int columnIndex(const QString &column) const;
    void widenColumn(int column, const jet::write::CellValue &value);
    void patchStoredCount(QByteArray &file, const StoredCount &stored) const;

    jet::write::Table m_table;
    std::vector<jet::write::Table> m_otherTables;
    jet::write::DatabaseOptions m_options;
    qsizetype m_cutTo = -1;
    std::vector<StoredCount> m_storedCounts;
};
