#pragma once

#include "textdata/textstore.h"

#include <QString>
#include <QStringView>
#include <functional>

// The one search of the program: every verse of the loaded language is
// tested for the search term, ignoring the case of letters.
namespace VerseSearch {

// Called once per hit, in ascending verse order, after the hit has been
// stored in HitTotal / HitVerse and its sura in HitSura.
using HitHandler = std::function<void(int verse)>;

// Searches TextStore::SearchTerm in VerseText(1..6236). Always resets the
// hit state first; returns false, having searched nothing, when the term is
// "" or a single space.
bool run(TextStore &store, const HitHandler &onHit);

// The line listed for the hit on `verse`: the untrimmed name of sura
// HitSura + 1, three spaces, the verse text.
QString resultLine(const TextStore &store, int verse);

// The case mapping applied to verse and term alike. Turkish readers type
// both I and İ for i, so both map to i; ı stays ı; accents are kept.
QChar foldCase(QChar c);
// Writes the folded `text` into `out`, reusing its buffer.
void foldCase(QStringView text, QString &out);

} // namespace VerseSearch
