#pragma once

#include <cstddef>
// glib first: mdbtools.h would include it inside extern "C", where its C++
// parts don't compile.
#include <glib.h>
#include <mdbtools.h>

// Checks on the parts of a Jet file that libmdb follows without looking:
// where a page or row points next, and whether that chain ends. A malformed
// file would otherwise crash or hang the library. Every page is read through
// libmdb itself (into its second page buffer, so the current page stays),
// so the checks see exactly what the library will see, decrypted where the
// database is encrypted.
namespace JetStructureCheck {

// The table read by mdb_read_table can be walked row by row: its usage map
// is present, and on Jet 3 every row of its data pages keeps its
// variable-column table on the page. `fileSize` is the size of the database file in bytes.
bool tableCanBeWalked(MdbHandle *mdb, const MdbTableDef *table, std::size_t fileSize);

// The memo cell of `size` bytes at `field` on the current page: its chain
// of long-value rows ends without coming back to a row already read.
bool memoChainEnds(MdbHandle *mdb, const unsigned char *field, int size);

}
