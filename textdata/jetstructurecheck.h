#pragma once

// glib first: mdbtools.h would include it inside extern "C", where its C++
// parts don't compile.
#include <glib.h>
#include <mdbtools.h>

// Checks on the parts of a Jet file that libmdb follows without looking; a
// malformed file would otherwise crash or hang the library. Pages are read
// through libmdb itself (into its second page buffer, so the current page
// stays), so the checks see exactly what the library will see, decrypted
// where the database is encrypted.
namespace JetStructureCheck {

// The table read by mdb_read_table can be walked row by row: it has a
// usage map to find its data pages by.
bool tableCanBeWalked(const MdbTableDef *table);

// The memo cell of `size` bytes at `field` on the current page can be read:
// when its text lies on a chain of long-value rows, the memo states a length
// and the chain ends without coming back to a row already read.
bool memoCanBeRead(MdbHandle *mdb, const unsigned char *field, int size);

}
