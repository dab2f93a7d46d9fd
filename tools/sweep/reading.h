#pragma once

#include <QByteArray>
#include <QString>

// What reading a Jet file gives, to set a changed file beside the sound one:
// divet-export's printing of a table, every cell of every row, and the
// program's loaders' reads of the verse table in either language, each
// with the recordset calls the loaders make, in memory.
namespace sweep {

// One reader's outcome: the number of the error it ended with (0: none),
// and a digest of all it read up to there.
struct Reading {
    int error = 0;
    QByteArray digest;
    bool operator==(const Reading &) const = default;
};

struct TableReadings {
    Reading exported;
    Reading turkish;
    Reading english;
    bool operator==(const TableReadings &) const = default;

    // All three end with Unrecognized database format.
    bool refused() const;
    // None of them goes through.
    bool failed() const;
};

TableReadings readTable(const QByteArray &file, const QString &password, const QString &table);

} // namespace sweep
