#pragma once

#include <cstddef>

// The verse table of "divette.mdb" by name, the one place that names it:
// the loaders read it, divet-pack writes it.
//   sure, Sura        the sura names of the first and second language
//   Length, location  the sura's verse count and first verse number
//   Ayet, Verse       the verse texts of the first and second language
// One row per verse in verse order; the first 114 rows also carry the sura
// columns.
namespace DivetTable {
inline constexpr char Name[] = "divet";
enum Column : std::size_t { Sure, Sura, Length, Location, Ayet, Verse, ColumnCount };
inline constexpr const char *ColumnNames[ColumnCount] = {"sure", "Sura", "Length", "location", "Ayet", "Verse"};
}
