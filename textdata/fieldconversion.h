#pragma once

#include "database/fieldvalue.h"
#include "textdata/int16.h"

#include <QString>

// The loaders' conversions of a cell.
namespace FieldConversion {

// Text as it is, untrimmed; a number in decimal digits. Null raises
// Invalid use of Null (94).
QString toText(const FieldValue &value);

// A number, or a text holding one, rounded to the nearest integer with an
// exact half going to the even neighbour. Null raises 94, a text that is no
// number Type mismatch (13), a result outside -32768..32767 Overflow (6).
Int16 toInt16(const FieldValue &value);

}
