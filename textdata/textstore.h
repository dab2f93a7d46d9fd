#pragma once

#include "textdata/fixedtable.h"
#include "textdata/int16.h"
#include "textdata/language.h"
#include "textdata/versetexttable.h"

#include <QString>
#include <optional>

// The texts of one language, as the loader gives them back.
//
// Counting: a verse number (1..6236) indexes VerseText; a sura number
// (1..114) indexes SuraName and SuraCount; SuraFirst is indexed by list
// position (sura number - 1), so sura s starts at verse SuraFirst(s - 1).
struct Texts {
    VerseTextTable VerseText;
    FixedTable<QString, 116> SuraName;
    FixedTable<Int16, 116> SuraCount;
    FixedTable<Int16, 116> SuraFirst;
    // None while no language is applied: every slot is then empty or 0.
    std::optional<Language> language;
};

// The texts of the language applied last, for the whole run: every window
// reads them here, and only applying a language replaces them, whole, with
// those the loader gave back.
namespace TextStore {

const Texts &texts();

// Every slot empty or 0, no language. Applying a language erases the texts
// before it loads the next, so that two languages never take memory at once.
void erase();
void replace(Texts texts);

}
