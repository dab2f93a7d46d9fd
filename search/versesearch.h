#pragma once

#include "textdata/datapack.h"
#include "textdata/textstore.h"

#include <QString>
#include <QStringView>
#include <functional>

// The one search of the program: every verse of the loaded language is
// tested for the search term, ignoring the case of letters.
namespace VerseSearch {

// Every search tests the verses FirstVerse..LastVerse, so it finds at most
// LastVerse of them.
constexpr int FirstVerse = 1;
constexpr int LastVerse = DataPack::Verses;

// Called once per hit, in ascending verse order, after the hit has been
// stored in HitTotal / HitVerse and its sura in HitSura.
using HitHandler = std::function<void(int verse)>;

// Searches TextStore::SearchTerm in VerseText(1..6236). Always resets the
// hit state first; returns false, having searched nothing, when the term is
// "" or a single space.
bool run(TextStore &store, const HitHandler &onHit);

// The 0-based sura list position whose verse range (SuraFirst(k) and
// SuraCount(k + 1) verses) holds `verse`: a hit is listed under this sura.
// Every range is tested and the last match wins; -1 when none holds it.
int listPositionOf(const TextStore &store, int verse);

// The line listed for the hit on `verse`: its head, then the verse text.
QString resultLine(const TextStore &store, int verse);
// The head of the line of the hit being listed: the untrimmed name of sura
// HitSura + 1 and three spaces.
QString resultLineHead(const TextStore &store);

// The lower-case mapping applied to verse and term alike. Turkish pairs
// I with ı and İ with i; the ordinary mapping pairs I with i (the English
// pronoun "I"). Nothing else differs, and accents are kept: â stays â.
enum class CaseMapping { Turkish, Ordinary };

// Turkish while the Turkish text is loaded, otherwise the ordinary one.
CaseMapping caseMappingFor(const TextStore &store);

// Inline: the scan calls it for each character it compares.
inline QChar toLower(QChar c, CaseMapping mapping)
{
    constexpr char16_t DottedCapitalI = 0x0130; // İ
    constexpr char16_t DotlessSmallI = 0x0131;  // ı
    const char16_t u = c.unicode();
    if (u == 'I')
        return mapping == CaseMapping::Turkish ? QChar(DotlessSmallI) : QChar(u'i');
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(u + ('a' - 'A')) : c;
    if (u == DottedCapitalI)
        return QLatin1Char('i');
    return c.toLower();
}
// Writes the lower-cased `text` into `out`, reusing its buffer.
void toLower(QStringView text, CaseMapping mapping, QString &out);

} // namespace VerseSearch
