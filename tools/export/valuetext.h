#pragma once

#include "jet/read/value.h"

#include <QString>

// One cell as a CSV field: Null as nothing; text and memos in double quotes,
// their quotes doubled; Yes/No as 1 or 0; whole numbers in digits; singles
// and doubles in the shortest form that reads back to the same number;
// currency with its four decimals and decimals with all digits of their
// scale, exactly; dates as "1981-12-12 00:00:00" (to the nearest second,
// and as their day number outside Access's years 100 to 9999); GUIDs as
// {8-4-4-4-12} upper-case hex; binary and OLE objects as 0x and their bytes
// in upper-case hex.
QString csvField(const jet::read::Value &value);

// Text in double quotes, its quotes doubled.
QString quoted(QString text);
