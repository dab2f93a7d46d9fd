#pragma once

#include "jet/read/about.h"
#include "jet/read/rules.h"
#include "jet/read/tabledefinition.h"

#include <QString>
#include <functional>

namespace jet::read {

// What a table definition must hold as a whole, as Access writes one; a
// definition that breaks a rule is refused as damaged (ReadError)
// before any of its rows is read:
// - every column's type is one the file's version knows;
// - every column number is its own and below the most columns a row holds;
// - every name holds something, no control character, and is its own as
//   Access compares names, regardless of case;
// - Text and Binary are no longer than Access makes them: 255 bytes in Jet
//   3, 510 in Jet 4, and Jet 4 text of whole (two-byte) characters;
// - every fixed column is of a type a row's fixed part can hold, as long as
//   its type (Text and the kinds of bytes: as long as it states, a byte at
//   least), and no two overlap; a row's fixed part holds them whole (row.h);
// - every variable column has a place of its own among the variable
//   columns' offsets, below their count, which Access never lowers: columns
//   deleted leave their places, and the count, behind;
// - the map of the table's data pages is not its map of pages with room.
//
// `refuse` raises the refusal: the rule, the index in table.columns of the
// column it is about (-1: the definition's maps), and what it found.
using DefinitionRefusal = std::function<void(Rule rule, qsizetype column, const About &about)>;
void checkDefinition(const Pages &pages, const TableDefinition &table, const DefinitionRefusal &refuse);

} // namespace jet::read
