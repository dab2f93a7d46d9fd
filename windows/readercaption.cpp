/*
 * Builds the reader's caption. For example, title "Divet", name " Abc " and 7 verses give "Divet -
 * Abc- 7": the dash comes straight after the name, and SignedNumber puts a space before any value
 * of 0 or more, while -3 gives "-3".
 */
#include "windows/readercaption.h"


QString TrimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString SignedNumber(int value)
{
    return value >= 0 ? u' ' + QString::number(value) : QString::number(value);
}

Int16 SuraOf(int listPosition)
{
    // Int16 arithmetic: list position p gives sura p + 1, and -1 gives 0.
    Int16 sura(listPosition);
    sura += 1;
    return sura;
}

QString ReaderCaption(const QString &titleWord, const Texts &texts, int listPosition)
{
    const Int16 sura = SuraOf(listPosition);
    return titleWord + QStringLiteral(" - ") + TrimSpaces(texts.SuraName(sura)) + u'-'
        + SignedNumber(texts.SuraCount(sura));
}
