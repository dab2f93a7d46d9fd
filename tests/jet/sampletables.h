#pragma once

// Tables for the writer's tests: every column type, Null in every column,
// Turkish letters, and memos from empty to several pages long.

#include "jet/write/jetwriter.h"

#include <string>

namespace sample {

// The columns of the verse table plus one of each numeric type:
// sure (Text), Length (Integer), location (Long Integer), oran (Double),
// Ayet and Verse (Memo).
jet::write::Table verseTable(const std::string &name, int rowCount);

// "sayilar": fixed columns only, an Integer and a Double, ten rows with a
// Null in every third.
jet::write::Table fixedColumnsOnly();

// Repeats a Turkish phrase up to exactly length characters (UTF-16 units).
std::string turkishText(int length);

} // namespace sample
