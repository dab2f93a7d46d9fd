#pragma once

#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"

#include <QString>

namespace jet::read {

// MSysObjects, the catalog (jet::Catalog): a table like any other, one row
// per database object. A table is an object of the table type in the
// Tables container, and its id names its definition page.

// The definition page of the table `name`, matched as Access matches
// names, regardless of case. Raises ReadError: table not found when there
// is none; damaged when the catalog can't be read, when two tables have
// that name, and when its page is that of another table, or is the
// catalog's own and the table isn't the catalog (or the other way round).
quint32 findTable(const Pages &pages, int codePage, const QString &name);
// The same, with the catalog's definition read already.
quint32 findTable(const Pages &pages, TableDefinition catalogDefinition, int codePage, const QString &name);

} // namespace jet::read
