#pragma once

// The remembered language: record 1 of "divet.dat" holds the title word. The
// file lies beside the program, or where SettingsLocation says when the
// program folder is read-only. Failures are raised as FatalError.

// Writes TitleWord of the text store to the settings file.
void SaveLanguage();
// Reads the settings file into TitleWord of the text store; creates the file
// empty when it is missing.
void LoadLanguage();
