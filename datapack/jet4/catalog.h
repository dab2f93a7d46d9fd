#pragma once

// MSysObjects, the catalog on page 2 through which readers find tables.

#include "datapack/jet4/tablelayout.h"
#include "datapack/jet4writer.h"

#include <cstdint>
#include <vector>

namespace jet4 {

struct CatalogEntry {
    std::string tableName;
    std::uint32_t definitionPage;
};

std::vector<ColumnSpec> catalogColumns();

// The tables container, the catalog itself (both flagged as system
// objects), then one row per user table.
std::vector<Row> catalogRows(const std::vector<CatalogEntry> &userTables, double creationDate);

} // namespace jet4
