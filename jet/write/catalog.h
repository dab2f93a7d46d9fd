#pragma once

// MSysObjects, the catalog (jet::Catalog) through which readers find tables.

#include "jet/write/jetwriter.h"
#include "jet/write/tabledefinition.h"

#include <cstdint>
#include <vector>

namespace jet::write {

struct CatalogEntry {
    std::string tableName;
    std::uint32_t definitionPage;
};

std::vector<Column> catalogColumns();

// The tables container, the catalog itself (both flagged as system
// objects), then one row per user table.
std::vector<Row> catalogRows(const std::vector<CatalogEntry> &userTables, double creationDate);

} // namespace jet::write
