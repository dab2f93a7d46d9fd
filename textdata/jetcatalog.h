#pragma once

#include "textdata/jetpages.h"
#include "textdata/jettabledefinition.h"

#include <QString>

// MSysObjects, the catalog: a table like any other, defined on page 2, one
// row per database object.
namespace JetCatalog {

inline constexpr quint32 DefinitionPage = 2;

// The definition page of the table `name` (matched regardless of case).
// Raises 3078 when there is none, 3343 when the catalog can't be read.
quint32 findTable(const JetPages &pages, int codePage, const QString &name);
// The same, with the catalog's definition read already.
quint32 findTable(const JetPages &pages, JetTableDefinition catalogDefinition, int codePage, const QString &name);

}
