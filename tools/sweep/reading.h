#pragma once

#include "jet/read/rules.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What reading a Jet file gives, to set a changed file beside the sound one:
// divet-export's printing of a table, every cell of every row, and the
// program's loader (textdata/databaseloader.h) loading either language,
// verses and then suras, from the file as it lies on disk.
namespace sweep {

// One reader's outcome: the number of the error it ended with (0: none),
// the rule a refusal named (Unrecognized database format), and a digest of
// all it read up to there.
struct Reading {
    int error = 0;
    std::optional<jet::read::Rule> rule;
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

// `file` is the database, whose bytes lie at `path` too: divet-export reads
// the bytes, the loader the file.
TableReadings readTable(const QByteArray &file, const QString &path, const QString &password, const QString &table);

// The rule whose sentence a refusal's details start with.
std::optional<jet::read::Rule> ruleOfDetails(const QString &details);

} // namespace sweep
