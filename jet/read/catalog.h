#pragma once

#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"

#include <QString>
#include <vector>

namespace jet::read {

// MSysObjects, the catalog (jet::Catalog): a table like any other, one row
// per database object. A table is an object of the table type whose parent
// is the Tables container, and its id names its definition page.

struct FoundTable {
    quint32 page = 0; // its definition page
    // Where the definition of every table of the catalog starts, the
    // catalog's own among them.
    std::vector<quint32> definitionStarts;
};

// The table `name`, matched as Access matches names, regardless of case.
// Raises ReadError: table not found when there is none; damaged when the
// catalog can't be read, when a table's parent is no container of the
// Tables kind, when two tables have that name, when its page is that of
// another table, or is the catalog's own and the table isn't the catalog
// (or the other way round), and when the catalog's definition goes on to a
// page where a table's definition starts.
FoundTable findTable(const Pages &pages, int codePage, const QString &name);
// The same, with the catalog's definition read already.
FoundTable findTable(const Pages &pages, TableDefinition catalogDefinition, int codePage, const QString &name);

// Refuses a definition that goes on to a page where a table's definition
// starts (ReadError, damaged).
void checkChainPages(const Pages &pages, const TableDefinition &definition,
                     const std::vector<quint32> &definitionStarts);

// A table the catalog lists: its name, the page its definition starts on,
// and the flags of its entry.
struct CatalogTable {
    QString name;
    quint32 definitionPage = 0;
    std::int32_t flags = 0;

    // Access's own tables, shown or hidden, are no user's.
    bool isSystem() const { return (flags & Catalog::SystemTableFlags) != 0; }
};

// Every table of the Tables container, the system tables included, in the
// order of the catalog's rows. Raises ReadError, damaged, when the catalog
// can't be read, has no column Flags, or a table lacks its id or name.
std::vector<CatalogTable> catalogTables(const Pages &pages, TableDefinition catalogDefinition, int codePage);

} // namespace jet::read
