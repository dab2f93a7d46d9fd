#pragma once

#include "textdata/language.h"

#include <QString>

// The remembered language: record 1 of "divet.dat" holds its title word. The
// file lies where SettingsLocation says: beside the program, or in the user's
// configuration folder. Failures are raised as FatalError, naming the file.

// Writes the title word of `language` to the setting file, replacing the
// file whole; a write that fails leaves the file as it was.
void SaveLanguage(Language language);
// The word the setting file holds: one of the title words once a language
// has been saved, but whatever the file holds. Empty when there is no file:
// then it is created empty, or left missing on a medium with no room for a
// new file.
QString LoadLanguage();
