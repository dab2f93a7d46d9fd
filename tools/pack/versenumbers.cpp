/*
 * Prefixes verse texts with their number within the sura. The list overload walks runs of
 * neighbouring identical texts and gives every verse in a run the same range. The Translation
 * overload applies it to each sura separately, so numbering restarts at 1 in each sura.
 */
#include "tools/pack/versenumbers.h"

QStringList VerseNumbers::numbered(const QStringList &verses)
{
    QStringList result;
    result.reserve(verses.size());
    qsizetype groupStart = 0;
    while (groupStart < verses.size()) {
        // For ["a", "b", "b", "c"] the result is "1. a", "2-3. b", "2-3. b", "4. c". Only
        // neighbours group, so ["a", "b", "a"] stays 1, 2, 3.
        qsizetype groupEnd = groupStart + 1; // one past the group's last verse
        while (groupEnd < verses.size() && verses[groupEnd] == verses[groupStart])
            ++groupEnd;
        const QString number = groupEnd - groupStart == 1
            ? QString::number(groupStart + 1)
            : QStringLiteral("%1-%2").arg(groupStart + 1).arg(groupEnd);
        for (qsizetype v = groupStart; v < groupEnd; ++v)
            result.append(number + QStringLiteral(". ") + verses[v]);
        groupStart = groupEnd;
    }
    return result;
}

Translation VerseNumbers::numbered(Translation translation)
{
    for (Sura &sura : translation.suras)
        sura.verses = numbered(sura.verses);
    return translation;
}
