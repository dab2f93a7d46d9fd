#pragma once

// The remembered language: record 1 of "divet.dat" holds the title word. The
// file lies where SettingsLocation says: beside the program, or in the user's
// configuration folder. Failures are raised as FatalError, naming the file.

// Writes TitleWord of the text store to the settings file, replacing the
// file whole; a write that fails leaves the file as it was.
void SaveLanguage();
// Reads the settings file into TitleWord of the text store; creates the file
// empty when it is missing, or leaves it missing on a medium with no room for
// a new file. Either way no language is read.
void LoadLanguage();
