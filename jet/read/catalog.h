#pragma once

#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"

#include <QString>

// MSysObjects, the catalog (jet::Catalog): a table like any other, one row
// per database object.
namespace JetCatalog {

// The definition page of the table `name` (matched regardless of case).
// Raises 3078 when there is none, 3343 when the catalog can't be read.
quint32 findTable(const JetPages &pages, int codePage, const QString &name);
// The same, with the catalog's definition read already.
quint32 findTable(const JetPages &pages, JetTableDefinition catalogDefinition, int codePage, const QString &name);

}
