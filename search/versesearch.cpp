#include "search/versesearch.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

namespace {

constexpr int LastListPosition = DataPack::Suras - 1;

bool isRefused(const QString &term)
{
    return term.isEmpty() || term == QLatin1String(" ");
}

// The list position of each verse during one search: what testing every
// sura's range for each hit finds (listPositionOf), with the ranges worked
// out once instead of once per sura for each hit.
class SuraOfVerse {
public:
    explicit SuraOfVerse(const Texts &texts)
    {
        m_positions.fill(-1);
        for (int k = 0; k <= LastListPosition; ++k) {
            const Int16 first = texts.SuraFirst(k);
            int last = 0;
            try {
                last = first + texts.SuraCount(k + 1) - Int16(1);
            } catch (const FatalError &) {
                // The range test works out the end only for a verse from
                // `first` on, so only the hits from there on overflow.
                m_overflowFrom = std::min(m_overflowFrom, int(first));
                continue;
            }
            // A later range overwrites: the highest position holding a verse wins.
            const int from = std::max(int(first), VerseSearch::FirstVerse);
            const int to = std::min(last, VerseSearch::LastVerse);
            for (int verse = from; verse <= to; ++verse)
                m_positions[std::size_t(verse)] = qint8(k);
        }
    }

    // `verse` is one of FirstVerse..LastVerse; -1 when no range holds it.
    int listPositionOf(int verse) const
    {
        if (verse >= m_overflowFrom)
            throw FatalError::overflow();
        return m_positions[std::size_t(verse)];
    }

private:
    std::array<qint8, VerseSearch::LastVerse + 1> m_positions;
    int m_overflowFrom = INT_MAX;
};

// Whether `term`, already lower-cased, occurs in `text`, whose character at
// a position `lowered` gives lower-cased. The scan stops at the first
// occurrence, so a verse is lower-cased only as far as the comparison
// reaches.
template <typename Text, typename Lowered>
bool containsLowerCased(const Text &text, QStringView term, Lowered lowered)
{
    const qsizetype last = text.size() - term.size();
    const QChar first = term.front();
    for (qsizetype start = 0; start <= last; ++start) {
        if (lowered(text[start]) != first)
            continue;
        qsizetype matched = 1;
        while (matched < term.size() && lowered(text[start + matched]) == term[matched])
            ++matched;
        if (matched == term.size())
            return true;
    }
    return false;
}

// Whether `term` occurs in a verse as the verse table keeps it: a byte per
// character, a code whose lower case `loweredCodes` holds; or UTF-16.
class VerseScan {
public:
    VerseScan(const TextBlock &block, QStringView term, VerseSearch::CaseMapping mapping)
        : m_block(block), m_term(term), m_mapping(mapping)
    {
        for (std::size_t code = 0; code < m_loweredCodes.size(); ++code)
            m_loweredCodes[code] = VerseSearch::toLower(QChar(block.alphabet()[code]), mapping);
    }

    bool contains(TextBlock::Span span) const
    {
        if (span.wide)
            return containsLowerCased(m_block.wide(span), m_term,
                                      [this](QChar c) { return VerseSearch::toLower(c, m_mapping); });
        return containsLowerCased(m_block.codes(span), m_term,
                                  [this](char code) { return m_loweredCodes[quint8(code)]; });
    }

private:
    const TextBlock &m_block;
    QStringView m_term;
    VerseSearch::CaseMapping m_mapping;
    std::array<QChar, 256> m_loweredCodes;
};

} // namespace

int VerseSearch::listPositionOf(const Texts &texts, int verse)
{
    int position = -1;
    for (int k = 0; k <= LastListPosition; ++k) {
        const Int16 first = texts.SuraFirst(k);
        if (first <= verse && verse <= first + texts.SuraCount(k + 1) - Int16(1))
            position = k;
    }
    return position;
}

VerseSearch::CaseMapping VerseSearch::caseMappingFor(const Texts &texts)
{
    return texts.language == Language::Turkish ? CaseMapping::Turkish : CaseMapping::Ordinary;
}

void VerseSearch::toLower(QStringView text, CaseMapping mapping, QString &out)
{
    out.resize(text.size());
    QChar *target = out.data();
    for (QChar c : text)
        *target++ = toLower(c, mapping);
}

std::optional<VerseSearch::Hits> VerseSearch::run(const Texts &texts, const QString &searchTerm,
                                                   const HitHandler &onHit)
{
    if (isRefused(searchTerm))
        return std::nullopt;

    const CaseMapping mapping = caseMappingFor(texts);
    QString term;
    toLower(searchTerm, mapping, term);

    Hits hits;
    Int16 hitSura = 0;
    const VerseScan scan(texts.VerseText.block(), term, mapping);
    std::optional<SuraOfVerse> suras; // made at the first hit: a search without one tests no range
    for (int i = VerseSearch::FirstVerse; i <= VerseSearch::LastVerse; ++i) {
        if (!scan.contains(texts.VerseText.span(i)))
            continue;
        ++hits.HitTotal;
        hits.HitVerse(hits.HitTotal) = i;
        if (!suras)
            suras.emplace(texts);
        // Without a sura whose range holds the verse, the previous
        // attribution stays.
        if (const int position = suras->listPositionOf(i); position >= 0)
            hitSura = position;
        onHit(i, hitSura);
    }
    return hits;
}

QString VerseSearch::resultLine(const Texts &texts, int verse, int hitSura)
{
    return resultLineHead(texts, hitSura) + texts.VerseText(verse);
}

QString VerseSearch::resultLineHead(const Texts &texts, int hitSura)
{
    return texts.SuraName(Int16(hitSura) + Int16(1)) + QLatin1String("   ");
}
