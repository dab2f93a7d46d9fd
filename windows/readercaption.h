#pragma once

#include "textdata/int16.h"
#include "textdata/textstore.h"

#include <QString>

// Removes leading and trailing spaces (only spaces: a sura name keeps any
// other character it was stored with).
QString TrimSpaces(const QString &text);

// A number as the reader shows it: one space before a value of 0 or more,
// a minus sign before a negative one.
QString SignedNumber(int value);

// The sura shown in row p of the sura list: p + 1.
Int16 SuraOf(int listPosition);

// The reader's caption for list position p (-1: no selection): the title
// word, " - ", the trimmed sura name, "-", the verse count. "Divet - Abc- 12".
QString ReaderCaption(const QString &titleWord, const Texts &texts, int listPosition);
