/*
 * Cuts the name at " (" only when that is not at its start and the name ends with ")". The verse
 * number is the offset plus 1, so offset 25 gives verse 26.
 */
#include "windows/versereference.h"

#include "windows/readercaption.h"

QString ReferenceName(const QString &suraName)
{
    const QString name = TrimSpaces(suraName);
    const qsizetype meaning = name.indexOf(QStringLiteral(" ("));
    return meaning > 0 && name.endsWith(u')') ? name.left(meaning) : name;
}

QString VerseWithReference(const Texts &texts, int listPosition, Int16 verseOffset)
{
    // With no row selected, the result is empty and no text is read.
    if (listPosition < 0)
        return {};
    const Int16 sura = SuraOf(listPosition);
    Int16 verse = texts.SuraFirst(listPosition);
    verse += verseOffset;
    return QStringLiteral("%1 (%2 %3:%4)")
        .arg(texts.VerseText(verse), ReferenceName(texts.SuraName(sura)))
        .arg(int(sura))
        .arg(int(verseOffset) + 1);
}
