#pragma once

#include "jet/write/jetwriter.h"
#include "textdata/datapack.h"

// The verse table "divet" as the writer writes it, its columns indexed by
// DivetTable::Column: the data pack, the test fixtures, the fuzz seeds and
// the benchmarks all build their tables from it.
//   sure, Sura        Text
//   Length, location  Integer
//   Ayet, Verse       Memo
namespace DivetTableLayout {
// "divet" with its six columns and no rows.
jet::write::Table emptyTable();
// A row of six Nulls.
jet::write::Row nullRow();
}
