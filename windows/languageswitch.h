#pragma once

#include "textdata/language.h"

class TextsLoading;

// Switches the whole program to one language: captions of the sura list
// and the reader, the texts reloaded from the database, the sura list
// refilled, and the choice stored in the setting file as the last step.
// There is no check whether the language is already active.
void ApplyLanguage(Language language);
// The same with the language's texts on their way already (at start-up).
void ApplyLanguage(TextsLoading texts);
void ApplyTurkish();
void ApplyEnglish();
