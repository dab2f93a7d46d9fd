#pragma once

#include "textdata/fixedtable.h"
#include "textdata/int16.h"
#include "textdata/versetexttable.h"

#include <QString>

// The in-memory text of the active language, the reading position and the
// working tables of the verse search. One instance lives for the whole run
// and every window reads and writes it directly.
//
// Counting: a verse number (1..6236) indexes VerseText; a sura number
// (1..114) indexes SuraName and SuraCount; SuraFirst is indexed by list
// position (sura number - 1), so sura s starts at verse SuraFirst(s - 1).
struct TextStore {
    VerseTextTable VerseText;
    FixedTable<QString, 116> SuraName;
    FixedTable<Int16, 116> SuraCount;
    FixedTable<Int16, 116> SuraFirst;

    QString TitleWord;   // "Divet" (Turkish), "Dovet" (English), else no language
    Int16 VerseOffset;   // shown verse inside the selected sura, 0-based
    Int16 LoadRow;       // table slot the loader's current row fills

    QString SearchTerm;
    FixedTable<Int16, 6237> HitVerse;
    Int16 HitTotal;
    Int16 HitSura;

    // Erases VerseText, SuraName, SuraFirst and SuraCount, in this order.
    void eraseTextTables();

    // The one shared instance.
    static TextStore &shared();
};

namespace TitleWords {
inline const QString Turkish = QStringLiteral("Divet");
inline const QString English = QStringLiteral("Dovet");
}
