#pragma once

// The remembered language: record 1 of "divet.dat" beside the program holds
// the title word. Failures are raised as FatalError.

// Writes TitleWord of the text store to the settings file.
void SaveLanguage();
// Reads the settings file into TitleWord of the text store; creates the file
// empty when it is missing.
void LoadLanguage();
