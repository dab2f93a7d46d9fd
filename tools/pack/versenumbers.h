#pragma once

#include "tools/pack/quranpackage.h"

#include <QStringList>

// The numbers the pack writes in front of the verse texts, so that the
// reader, the results and the search show which verse a text is: "26. ..."
// for verse 26 of its sura. Neighbouring verses that the translation gives
// one identical text all carry the range of their group ("26-27. ...").
// Groups never reach across suras, since each sura counts from 1.
namespace VerseNumbers {

// One sura's verse texts, verse 1 first, each with its number in front.
QStringList numbered(const QStringList &verses);

// The translation with every verse text numbered.
Translation numbered(Translation translation);

}
