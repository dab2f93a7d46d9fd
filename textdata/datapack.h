#pragma once

#include <cstddef>

// The data pack by name and size, the one place that says them: the program
// reads the pack, divet-pack writes it.
namespace DataPack {

// The files beside the program.
inline constexpr char DatabaseFileName[] = "divette.mdb";
inline constexpr char SuraInfoFileName[] = "sureler.dat";
inline constexpr char SettingFileName[] = "divet.dat";

// What the database holds: the verses of the whole text and its suras.
inline constexpr int Verses = 6236;
inline constexpr int Suras = 114;

}

// The verse table of the database:
//   sure, Sura        the sura names of the first and second language
//   Length, location  the sura's verse count and first verse number
//   Ayet, Verse       the verse texts of the first and second language
// One row per verse in verse order; the first DataPack::Suras rows also
// carry the sura columns.
namespace DivetTable {
inline constexpr char Name[] = "divet";
enum Column : std::size_t { Sure, Sura, Length, Location, Ayet, Verse, ColumnCount };
inline constexpr const char *ColumnNames[ColumnCount] = {"sure", "Sura", "Length", "location", "Ayet", "Verse"};
}
