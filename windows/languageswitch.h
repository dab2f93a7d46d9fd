#pragma once

// Switches the whole program to one language: captions of the sura list
// and the reader, the text store reloaded from the database, the sura list
// refilled, and the choice stored in the settings file as the last step.
// There is no check whether the language is already active.
void ApplyTurkish();
void ApplyEnglish();
