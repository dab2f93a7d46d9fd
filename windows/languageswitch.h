#pragma once

#include "textdata/language.h"

// Switches the whole program to one language: captions of the sura list
// and the reader, the texts reloaded from the database, the sura list
// refilled, and the choice stored in the setting file as the last step.
// There is no check whether the language is already active.
void ApplyLanguage(Language language);
void ApplyTurkish();
void ApplyEnglish();
