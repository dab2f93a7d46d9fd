#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the table "divet" must hold, read straight from the quran-json files
// (not through the tool's own reader). Each verse text starts with the verse's
// number within its sura, "26. ", or, where neighbouring verses of a sura
// have one identical text, with the range of that run in each of them,
// "26-27. ".
struct ExpectedPack {
    QString error;
    QStringList firstNames;  // "sure", 114
    QStringList secondNames; // "Sura", 114
    QList<int> verseCounts;  // "Length", 114
    QStringList firstTexts;  // "Ayet", 6236
    QStringList secondTexts; // "Verse", 6236
};

ExpectedPack readExpectedPack(const QString &packageFolder, const QString &first = "tr",
                              const QString &second = "en", bool verseNumbers = true);

// Every way rows read back from the table, in the column order sure, Sura,
// Length, location, Ayet, Verse (numbers as text, Null as a null string),
// differ from expected; also that the counts add up to 6,236 and the
// first-verse numbers chain. Empty when all agree.
QStringList packDifferences(const ExpectedPack &expected, const QList<QStringList> &rows);

// The quran-json package folder of the source tree.
QString sourcePackageFolder();

// The folder of a pack the build makes: "Jet 4" (the program folder's) or
// "Jet 3", plain or "... encoded".
QString builtPackFolder(const QString &format);
