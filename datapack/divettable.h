#pragma once

#include "datapack/jet4writer.h"

#include <cstddef>

// The layout of the reader's verse table "divet", the one place that names
// its columns: the data pack, the test fixtures, the fuzz seeds and the
// benchmarks all build their tables from it.
//   sure, Sura        Text     the sura names of the first and second language
//   Length, location  Integer  the sura's verse count and first verse number
//   Ayet, Verse       Memo     the verse texts of the first and second language
namespace DivetTableLayout {
enum Column : std::size_t { Sure, Sura, Length, Location, Ayet, Verse };
inline constexpr std::size_t ColumnCount = 6;

// "divet" with its six columns and no rows.
jet4::Table emptyTable();
// A row of six Nulls.
jet4::Row nullRow();
}
