#pragma once

#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"
#include "jet/read/tablescan.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace jet::read {

// A Jet file held in memory, opened as every reader of it opens it: its
// pages, the code page of its Jet 3 text and the catalog's definition, the
// password compared. `bytes` must stay untouched while it lives.
struct JetFile {
    // Raises ReadError: damaged when the bytes are no readable Jet 3 or
    // Jet 4 database, wrong password when its password differs from
    // `password`.
    JetFile(const QByteArray &bytes, const QString &password);

    // The rows of the table `table`, found in the catalog and its
    // definition read (catalog.h), into `scan`. Raises ReadError as
    // findTable() does, and damaged, naming the table, for a definition
    // that can't be read.
    void openTable(std::optional<TableScan> &scan, const QString &table) const;

    Pages pages;
    int codePage; // of Jet 3 text
    TableDefinition catalog;
};

} // namespace jet::read
