#pragma once

#include "textdata/datapack.h"
#include "textdata/textstore.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// The one search of the program: every verse of the loaded language is
// tested for the search term, ignoring the case of letters.
namespace VerseSearch {

// Every search tests the verses FirstVerse..LastVerse, so it finds at most
// LastVerse of them.
constexpr int FirstVerse = 1;
constexpr int LastVerse = DataPack::Verses;

// The hits of one search: HitVerse(n) holds the verse number of hit n
// (n = 1..HitTotal, in ascending verse order), every other slot 0.
struct Hits {
    FixedTable<Int16, LastVerse + 1> HitVerse;
    Int16 HitTotal;
};

// Called once per hit, in ascending verse order, with HitSura: the 0-based
// sura list position the hit is listed under.
using HitHandler = std::function<void(int verse, int hitSura)>;

// Searches `searchTerm` in VerseText(1..6236) of `texts`. Nothing, having
// searched nothing, when the term is "" or a single space.
std::optional<Hits> run(const Texts &texts, const QString &searchTerm, const HitHandler &onHit);

// The 0-based sura list position whose verse range (SuraFirst(k) and
// SuraCount(k + 1) verses) holds `verse`: a hit is listed under this sura.
// Every range is tested and the last match wins; -1 when none holds it.
int listPositionOf(const Texts &texts, int verse);

// The line listed for the hit on `verse`: its head, then the verse text.
QString resultLine(const Texts &texts, int verse, int hitSura);
// The head of the line of a hit listed under HitSura: the untrimmed name of
// sura HitSura + 1 and three spaces.
QString resultLineHead(const Texts &texts, int hitSura);

// The lower-case mapping applied to verse and term alike. Turkish pairs
// I with ı and İ with i; the ordinary mapping pairs I with i (the English
// pronoun "I"). Nothing else differs, and accents are kept: â stays â.
enum class CaseMapping { Turkish, Ordinary };

// Turkish while the Turkish text is loaded, otherwise the ordinary one.
CaseMapping caseMappingFor(const Texts &texts);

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
