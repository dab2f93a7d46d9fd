#pragma once

#include "jet/read/pages.h"
#include "tools/sweep/fieldmap.h"
#include "tools/sweep/listedfields.h"
#include "tools/sweep/reading.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A sweep over the bytes of a sound Jet file: each byte changed alone, in
// four ways (set to 0, to 0xFF, its lowest bit flipped, its highest), and
// the file read as divet-export reads a table and as the program's loader
// loads either language (reading.h). A change ends in one of:
//   refused      all three end with Unrecognized database format (3343);
//   failed       all three end with an error, not all of them 3343 (the
//                password, no such table: another file, not a lie);
//   unchanged    all three read what they read of the sound file;
//   listed       something else is read, in a field whose change makes
//                another consistent table (listedfields.h);
//   leak         anything else: something else read with no error, or a
//                table divet-export refuses and a loader reads.
//
// The header's hidden bytes are changed as they read once revealed: set to
// 0 is set to 0 for the reader.
//
// Most changes are decided without reading the table through: a change of
// a definition that reads as the sound one, or is refused, a change of the
// catalog that finds the same definition page or none, a change of the
// header that gives the same version, code page and password, a change of
// the table's rows or long values after which the reader's scan of the
// table is refused or gives every value as before, a change of another
// page's bytes that no reader reads (FieldMap::unread). A refusal is
// counted by the rule it names.
namespace sweep {

enum class Outcome { Refused, Failed, Unchanged, Listed, Leak };
const char *outcomeName(Outcome outcome);

struct Change {
    qsizetype offset = 0;
    quint8 value = 0;
    const char *how = "";
};

// The changes of a byte that holds `original`: each value once, none that
// leaves the byte as it is.
std::vector<Change> changesOf(qsizetype offset, quint8 original);

struct Result {
    Change change;
    Outcome outcome = Outcome::Unchanged;
    const Field *field = nullptr;
    const ListedField *listedAs = nullptr;
    bool readThrough = false; // the table was read through
    TableReadings readings;   // when it was
    std::optional<jet::read::Rule> rule; // the rule a refusal named
};

class Sweeper {
public:
    // `readListed`: read a change in a listed field through, to know what it
    // does, rather than taking the list's word for it. The changed file is
    // kept in a temporary folder of its own, for the loader to read.
    Sweeper(QByteArray file, QString password, QString table, bool readListed);

    const FieldMap &fields() const { return m_fields; }
    const TableReadings &soundReadings() const { return m_soundReadings; }
    // The sound byte, as the reader reads it: the header's revealed.
    quint8 soundByte(qsizetype offset) const { return quint8(m_soundFile[offset]) ^ hidden(offset); }

    Result tryChange(const Change &change);
    // Reads the changed file through, whatever the shortcuts say.
    Result readThrough(const Change &change);

private:
    enum class Quick { Refused, Failed, Same, Differs };
    Quick quickOutcome(qsizetype offset, std::optional<jet::read::Rule> &rule) const;
    Result classify(const Change &change, bool quick);
    // What hides the byte at `offset` of the header (0 elsewhere).
    quint8 hidden(qsizetype offset) const;
    // The changed byte, in memory and on disk.
    void setByte(qsizetype offset, char value);
    // A digest of every value of the table's rows, as the reader's scan
    // gives them.
    QByteArray tableValues(const jet::read::Pages &pages) const;

    QByteArray m_soundFile;
    QByteArray m_work;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path; // the changed file on disk
    QString m_password;
    QString m_table;
    bool m_readListed;
    FieldMap m_fields;
    TableReadings m_soundReadings;
    int m_codePage = 0;
    quint32 m_tablePage = 0;
    std::vector<quint8> m_hidden; // per byte of the header
    QByteArray m_soundValues;
};

// What a sweep over many bytes found.
struct Figures {
    int tried = 0;
    int readThrough = 0;
    std::map<Outcome, int> outcomes;
    std::map<int, int> failures;     // by the error the loaders or divet-export ended with (0: the catalog's)
    std::map<QString, int> listed;   // by the list's entry: its field and change
    std::map<std::optional<jet::read::Rule>, int> refusedBy; // by the rule named (none: not known)
    int checked = 0;                 // changes decided by a shortcut and read through as well
    int shortcutsWrong = 0;
};

// Tries every change of each byte of `offsets`. With `checkEvery` above 0,
// one change in so many of those a shortcut decided is read through as
// well, to see that the shortcut holds. `report` hears of every leak, and of
// every shortcut that was wrong (`shortcutWas` its outcome, else nullptr).
Figures sweepBytes(Sweeper &sweeper, const std::vector<qsizetype> &offsets, int checkEvery,
                   const std::function<void(const Result &result, const char *shortcutWas)> &report);

} // namespace sweep
