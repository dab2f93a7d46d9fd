#pragma once

#include "jet/read/readerror.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace jet::read {

// How one table of a file fares in a check of the whole file (checkFile).
struct TableCheck {
    QString name;
    // Why it doesn't read, each a rule broken and where (readerror.h): the
    // refusal of its own reader, the first fault met in its definition, its
    // rows or their values; then what it shares with other tables.
    std::vector<ReadError> faults;

    bool reads() const { return faults.empty(); }
};

// Every table the catalog lists, its system tables included, in the
// catalog's order, each found by its name and read whole as a reader of
// that table finds and reads it: every row, every value, the bytes of every
// memo and OLE object. Then what no reader of one table sees: a long-value
// row belongs to one cell of the whole file, a data page to one table's
// usage map, and a table's map of pages with room names only pages of its
// own usage map. Raises ReadError as opening the file does (jetfile.h), and
// damaged when the catalog's list of tables can't be read.
std::vector<TableCheck> checkFile(const QByteArray &bytes, const QString &password);

} // namespace jet::read
