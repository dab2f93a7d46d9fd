#pragma once

#include "jet/read/value.h"

#include <QString>
#include <variant>

// A cell as the loaders take it: Null, text or a number.
using FieldValue = std::variant<std::monostate, QString, double>;

// A value read as the loaders take it: text as it is; a number as a
// double, True as -1 and False as 0, Currency and Decimal to the nearest
// double, a date as its day number. A GUID or bytes raise Type mismatch
// (13).
FieldValue fieldValue(const jet::read::Value &exact);
