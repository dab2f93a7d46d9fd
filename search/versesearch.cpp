#include "search/versesearch.h"

namespace {

constexpr int LastListPosition = 113;

bool isRefused(const QString &term)
{
    return term.isEmpty() || term == QLatin1String(" ");
}

// Without a sura whose range holds the verse, the previous attribution stays.
void attributeSura(TextStore &store, int verse)
{
    const int position = VerseSearch::listPositionOf(store, verse);
    if (position >= 0)
        store.HitSura = position;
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
        if (VerseSearch::toLower(text[start], mapping) != first)
            continue;
        qsizetype matched = 1;
        while (matched < term.size() && VerseSearch::toLower(text[start + matched], mapping) == term[matched])
            ++matched;
        if (matched == term.size())
            return true;
    }
    return false;
}

} // namespace

int VerseSearch::listPositionOf(const TextStore &store, int verse)
{
    int position = -1;
    for (int k = 0; k <= LastListPosition; ++k) {
        const Int16 first = store.SuraFirst(k);
        if (first <= verse && verse <= first + store.SuraCount(k + 1) - Int16(1))
            position = k;
    }
    return position;
}

VerseSearch::CaseMapping VerseSearch::caseMappingFor(const TextStore &store)
{
    return store.TitleWord == TitleWords::Turkish ? CaseMapping::Turkish : CaseMapping::Ordinary;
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
