#include "search/versesearch.h"

namespace {

constexpr int LastListPosition = 113;

bool isRefused(const QString &term)
{
    return term.isEmpty() || term == QLatin1String(" ");
}

// The 0-based list position of the sura whose verse range holds `verse`.
// Every range is tested and the last match wins; without a match the
// previous attribution stays.
void attributeSura(TextStore &store, int verse)
{
    for (int k = 0; k <= LastListPosition; ++k) {
        const Int16 first = store.SuraFirst(k);
        if (first <= verse && verse <= first + store.SuraCount(k + 1) - Int16(1))
            store.HitSura = k;
    }
}

// toLower with the common case, a letter or sign of plain ASCII other than
// I, decided here.
inline QChar lowerCased(QChar c, VerseSearch::CaseMapping mapping)
{
    const char16_t u = c.unicode();
    if (u < 0x80 && u != u'I')
        return char16_t(u - u'A') < 26 ? QChar(u + (u'a' - u'A')) : c;
    return VerseSearch::toLower(c, mapping);
}

// Whether `term`, already lower-cased, occurs in `text` lower-cased with
// `mapping`. The mapping turns one character into one, so each character
// of the verse is lower-cased as the comparison reaches it, and the scan
// stops at the first occurrence.
bool containsLowerCased(QStringView text, QStringView term, VerseSearch::CaseMapping mapping)
{
    const qsizetype last = text.size() - term.size();
    const QChar first = term.front();
    for (qsizetype start = 0; start <= last; ++start) {
        if (lowerCased(text[start], mapping) != first)
            continue;
        qsizetype matched = 1;
        while (matched < term.size() && lowerCased(text[start + matched], mapping) == term[matched])
            ++matched;
        if (matched == term.size())
            return true;
    }
    return false;
}

} // namespace

VerseSearch::CaseMapping VerseSearch::caseMappingFor(const TextStore &store)
{
    return store.TitleWord == TitleWords::Turkish ? CaseMapping::Turkish : CaseMapping::Ordinary;
}

QChar VerseSearch::toLower(QChar c, CaseMapping mapping)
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

void VerseSearch::toLower(QStringView text, CaseMapping mapping, QString &out)
{
    out.resize(text.size());
    QChar *target = out.data();
    for (QChar c : text)
        *target++ = toLower(c, mapping);
}

bool VerseSearch::run(TextStore &store, const HitHandler &onHit)
{
    store.HitTotal = 0;
    store.HitSura = 0;
    store.HitVerse.erase();

    if (isRefused(store.SearchTerm))
        return false;

    const CaseMapping mapping = caseMappingFor(store);
    QString term;
    toLower(store.SearchTerm, mapping, term);

    for (int i = VerseSearch::FirstVerse; i <= VerseSearch::LastVerse; ++i) {
        if (!containsLowerCased(store.VerseText(i), term, mapping))
            continue;
        ++store.HitTotal;
        store.HitVerse(store.HitTotal) = i;
        attributeSura(store, i);
        onHit(i);
    }
    return true;
}

QString VerseSearch::resultLine(const TextStore &store, int verse)
{
    return resultLineHead(store) + store.VerseText(verse);
}

QString VerseSearch::resultLineHead(const TextStore &store)
{
    return store.SuraName(store.HitSura + Int16(1)) + QLatin1String("   ");
}
