#pragma once

// Tables for the writer's tests: every column type, Null in every column,
// Turkish letters, and memos from empty to several pages long.

#include "datapack/jet4writer.h"

#include <string>

namespace sample {

// The columns of the verse table plus one of each numeric type:
// sure (Text), Length (Integer), location (Long Integer), oran (Double),
// Ayet and Verse (Memo).
jet4::Table verseTable(const std::string &name, int rowCount);

// Repeats a Turkish phrase up to exactly length characters (UTF-16 units).
std::string turkishText(int length);

} // namespace sample
