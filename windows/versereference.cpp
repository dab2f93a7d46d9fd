#include "windows/versereference.h"

#include "textdata/textstore.h"
#include "windows/readercaption.h"

QString ReferenceName(const QString &suraName)
{
    const QString name = TrimSpaces(suraName);
    const qsizetype meaning = name.indexOf(QStringLiteral(" ("));
    return meaning > 0 && name.endsWith(u')') ? name.left(meaning) : name;
}

QString VerseWithReference(int listPosition)
{
    if (listPosition < 0)
        return {};
    const TextStore &store = TextStore::shared();
    const Int16 sura = SuraOf(listPosition);
    Int16 verse = store.SuraFirst(listPosition);
    verse += store.VerseOffset;
    return QStringLiteral("%1 (%2 %3:%4)")
        .arg(store.VerseText(verse), ReferenceName(store.SuraName(sura)))
        .arg(int(sura))
        .arg(int(store.VerseOffset) + 1);
}
