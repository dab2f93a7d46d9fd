#pragma once

// glib first: mdbtools.h would include it inside extern "C", where its C++
// parts don't compile.
#include <glib.h>
#include <mdbtools.h>

#include <QByteArrayView>

// Checks on the parts of a Jet file that libmdb follows without looking; a
// malformed file would otherwise crash, hang or end the library, or read as
// a good one. Sizes come from libmdb's format of the file (2 KB pages for
// Jet 3, 4 KB for Jet 4).
namespace JetStructureCheck {

// Page `number` of `file` as libmdb sees it, decrypted where the database is
// encrypted (into libmdb's second page buffer, so the current page stays);
// nullptr for page 0 and for a page beyond the end of the file.
const unsigned char *page(MdbHandle *mdb, QByteArrayView file, quint32 number);

// The table read by mdb_read_table can be walked row by row: it has a
// usage map to find its data pages by, and every page the map names lies
// within the file.
bool tableCanBeWalked(const MdbTableDef *table, QByteArrayView file);

}
