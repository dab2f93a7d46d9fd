#pragma once

#include "jet/write/jetwriter.h"
#include "tools/pack/quranpackage.h"

// The reader's table "divet": one row per verse in verse order; the first 114
// rows also carry the sura records. The first translation fills "sure" and
// "Ayet", the second "Sura" and "Verse", whatever their languages.
namespace VerseTable {
inline constexpr int nameLimit = 255; // a Text column's capacity

// The second language's sura name as the sura list shows it:
// the transliteration, followed by the meaning when that differs.
QString listName(const Sura &sura);

// Throws PackError naming the file of a sura name too long for its column.
jet::write::Table build(const Translation &first, const Translation &second);
}
