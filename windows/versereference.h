#pragma once

#include "textdata/int16.h"
#include "textdata/textstore.h"

#include <QString>

// The sura's name as a verse reference gives it: trimmed, and without the
// meaning in brackets that the English sura list adds to the
// transliteration ("Al-Baqarah (The Cow)" gives "Al-Baqarah").
QString ReferenceName(const QString &suraName);

// The verse the reader shows for list position p and its offset in the
// sura, followed by its reference: "... (Bakara 2:26)". Empty while no sura
// is selected (p = -1).
QString VerseWithReference(const Texts &texts, int listPosition, Int16 verseOffset);
