#pragma once

// Fills the text store from "divette.mdb" beside the program. Every failure
// is raised as a FatalError; the database is only ever read.

enum class Language { Turkish, English };

// VerseText(1..6236) from the language's verse column ("Ayet" / "Verse").
void LoadVerses(Language language);
// SuraName, SuraCount (1..114) and SuraFirst (0..113) from the language's
// name column ("sure" / "Sura"), "Length" and "location".
void LoadSuras(Language language);
