/*
 * Changes one byte of a sound Jet file at a time, both in memory and in a copy kept in a temporary
 * folder of its own, sorts what the readers then make of the file, and puts the byte back. The
 * constructor reads the sound file once: its table readings, a digest of its row values and the
 * mask that hides the header's bytes. Each later change is compared against these. classify first
 * lets quickOutcome compare only what the changed page feeds, and reads the table through with
 * readTable when that cannot decide. sweepBytes runs tryChange over every change of each offset,
 * now and then checks a quick decision with readThrough, and tallies everything into Figures.
 */
#include "tools/sweep/sweep.h"

#include "database/databaseerror.h"
#include "jet/format/header.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"
#include "jet/read/tablescan.h"
#include "jet/read/values.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

namespace sweep {
namespace {

// readTable's exported reading ends with this error when it refuses the file; classify uses it to
// tell a refusal from a leak.
constexpr int Unrecognized = DatabaseError::UnrecognizedFormat;

// What the header alone tells; the defaulted == lets quickOutcome compare a changed header with
// the sound one in one step.
struct HeaderReading {
    std::optional<jet::Version> version;
    int codePage = 0;
    QString password;
    bool operator==(const HeaderReading &) const = default;
};

// The code page and password are read only once a version is recognized, so two headers of no
// known version compare equal, both with default fields.
HeaderReading headerReading(const QByteArray &file)
{
    HeaderReading reading;
    reading.version = jet::read::headerVersion(file);
    if (reading.version) {
        reading.codePage = jet::read::headerCodePage(file);
        reading.password = jet::read::headerPassword(file, *reading.version);
    }
    return reading;
}

bool contains(const std::vector<quint32> &pages, quint32 page)
{
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The alternative's index goes in first, so equal bytes held as different types give different
// digests. Strings and bytes are prefixed by their length, so "ab","c" and "a","bc" differ. raw
// hashes a value's bytes as they lie in memory, so digests are compared only within one run.
void addValue(QCryptographicHash &hash, const jet::read::Value &value)
{
    const char kind = char(value.index());
    hash.addData(QByteArrayView(&kind, 1));
    const auto raw = [&](const auto &data) {
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&data), sizeof(data)));
    };
    std::visit(
        [&](const auto &held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, QString>) {
                raw(held.size());
                // UTF-16 code units, two bytes each.
                hash.addData(QByteArrayView(reinterpret_cast<const char *>(held.utf16()), held.size() * 2));
            } else if constexpr (std::is_same_v<Held, jet::read::Bytes>) {
                raw(held.bytes.size());
                hash.addData(held.bytes);
            } else if constexpr (std::is_same_v<Held, jet::read::Decimal>) {
                // Hashed member by member rather than as one object, so only the members' bytes
                // enter the digest.
                raw(held.negative);
                raw(held.words);
                raw(held.scale);
            } else if constexpr (!std::is_same_v<Held, std::monostate>) {
                raw(held);
            }
        },
        value);
}

// The field's bytes as a little-endian number (its first eight).
std::uint64_t valueOf(const QByteArray &file, const Field &field)
{
    std::uint64_t value = 0;
    // Runs from the last byte down, so bytes 01 02 03 give 0x030201.
    for (qsizetype i = std::min<qsizetype>(field.size, 8); i-- > 0;)
        value = value << 8 | quint8(file[field.start + i]);
    return value;
}

} // namespace

const char *outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Refused: return "refused";
    case Outcome::Failed: return "failed";
    case Outcome::Unchanged: return "unchanged";
    case Outcome::Listed: return "listed field";
    case Outcome::Leak: return "leak";
    }
    return "";
}

// Original 0x00 gives three changes: set to 0 leaves it as it is, leaving 0xFF, 0x01 and 0x80.
// Original 0xFE also gives three: its low-bit flip, 0xFF, was already seen as set to 0xFF.
std::vector<Change> changesOf(qsizetype offset, quint8 original)
{
    std::vector<Change> changes;
    for (const auto &[value, how] : {std::pair{quint8(0), "set to 0"}, std::pair{quint8(0xff), "set to 0xFF"},
                                     std::pair{quint8(original ^ 0x01), "lowest bit flipped"},
                                     std::pair{quint8(original ^ 0x80), "highest bit flipped"}}) {
        // On a duplicate value, the first description is the one kept.
        const bool seen = std::any_of(changes.begin(), changes.end(), [&](const Change &c) { return c.value == value; });
        if (value != original && !seen)
            changes.push_back({offset, value, how});
    }
    return changes;
}

// The initializers rely on the header's declaration order: m_fields after m_soundFile and m_table,
// and m_codePage and m_tablePage after m_fields. m_tablePage is the first page of the definition's
// chain.
Sweeper::Sweeper(QByteArray file, QString password, QString table, bool readListed)
    : m_soundFile(std::move(file)),
      m_work(m_soundFile),
      m_folder(std::make_unique<QTemporaryDir>()),
      m_password(std::move(password)),
      m_table(std::move(table)),
      m_readListed(readListed),
      m_fields(m_soundFile, m_table),
      m_codePage(m_fields.codePage()),
      m_tablePage(m_fields.tableDefinition().front())
{
    // Gives m_work a buffer of its own before any change, so that no write can reach m_soundFile.
    m_work.detach();
    m_path = m_folder->filePath(QStringLiteral("divette.mdb"));
    QFile out(m_path);
    // Throws if the folder could not be made or the copy was written short.
    if (!m_folder->isValid() || !out.open(QIODevice::WriteOnly) || out.write(m_soundFile) != m_soundFile.size())
        throw std::runtime_error("cannot write the file to read in a folder of its own");
    out.close();
    // Every read-through result is compared with these.
    m_soundReadings = readTable(m_soundFile, m_path, m_password, m_table);

    const jet::Format &format = m_fields.format();
    // Reveals the hidden span of a copy of the header. XOR with the stored bytes then gives each
    // byte's mask, and bytes before the span get 0. With mask 0x5A, writing 0x5A makes the reader
    // see 0.
    QByteArray revealed = m_soundFile.left(jet::header::ObfuscatedStart + format.header.obfuscatedSize);
    jet::header::obfuscate(std::span(reinterpret_cast<std::uint8_t *>(revealed.data()) + jet::header::ObfuscatedStart,
                                     std::size_t(format.header.obfuscatedSize)));
    m_hidden.resize(std::size_t(revealed.size()));
    for (qsizetype i = 0; i < revealed.size(); ++i)
        m_hidden[std::size_t(i)] = quint8(revealed[i] ^ m_soundFile[i]);
    // quickOutcome compares row and long-value pages against this digest.
    m_soundValues = tableValues(jet::read::Pages(m_soundFile, format));
}

quint8 Sweeper::hidden(qsizetype offset) const
{
    // Past the header's hidden bytes the mask is 0, so the XOR leaves bytes as they are.
    return offset < qsizetype(m_hidden.size()) ? m_hidden[std::size_t(offset)] : 0;
}

void Sweeper::setByte(qsizetype offset, char value)
{
    m_work[offset] = value;
    QFile out(m_path);
    // Opened for reading and writing and seeked, so only the one byte on disk changes.
    if (!out.open(QIODevice::ReadWrite) || !out.seek(offset) || out.write(&value, 1) != 1)
        throw std::runtime_error("cannot change the file to read");
}

QByteArray Sweeper::tableValues(const jet::read::Pages &pages) const
{
    // The same scan works on the sound or the changed pages. The cells are fed in column order,
    // row by row.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    jet::read::TableScan rows(pages, m_tablePage, m_codePage);
    jet::read::ValueReader values(pages, m_codePage, rows.memos());
    const QList<jet::read::ColumnDefinition> &columns = rows.definition().columns;
    while (rows.next())
        for (qsizetype i = 0; i < columns.size(); ++i)
            addValue(hash, values.value(columns[i], rows.cells()[std::size_t(i)]));
    return hash.result();
}

// What can be told of the changed file without reading the table through.
// Nothing but the header tells the version, the code page and the
// password; nothing but the definition the table; nothing but the catalog
// where the definition lies; the reader's own scan of the table's rows and
// long values what they hold.
Sweeper::Quick Sweeper::quickOutcome(qsizetype offset, std::optional<jet::read::Rule> &rule) const
{
    const jet::Format &format = m_fields.format();
    // With 4096-byte pages, offset 5000 lies on page 1.
    const quint32 page = quint32(offset / format.pageSize);
    // Page 0 is the header.
    if (page == 0)
        return headerReading(m_work) == headerReading(m_soundFile) ? Quick::Same : Quick::Differs;
    const jet::read::Pages changed(m_work, format);
    const jet::read::Pages sound(m_soundFile, format);
    try {
        // The table's definition chain first, then the catalog's.
        for (const quint32 definition : {m_tablePage, jet::Catalog::DefinitionPage}) {
            const std::vector<quint32> &chain = definition == m_tablePage ? m_fields.tableDefinition()
                                                                          : m_fields.catalogDefinition();
            if (contains(chain, page))
                return jet::read::TableDefinition::read(changed, definition, m_codePage)
                        == jet::read::TableDefinition::read(sound, definition, m_codePage)
                    ? Quick::Same
                    : Quick::Differs;
        }
        if (contains(m_fields.catalogPages(), page))
            return jet::read::findTable(changed, m_codePage, m_table).page == m_tablePage ? Quick::Same : Quick::Differs;
        if (contains(m_fields.tablePages(), page) || contains(m_fields.longValuePages(), page))
            return tableValues(changed) == m_soundValues ? Quick::Same : Quick::Differs;
        // Bytes no reader reads are decided as unchanged. Anything not matched above falls through
        // to Differs, which means reading through.
        if (m_fields.unread(offset))
            return Quick::Same;
    } catch (const jet::read::ReadError &error) {
        rule = error.rule();
        // A damaged-file error is a refusal and keeps the rule it names; any other read error is a
        // failure.
        return error.kind() == jet::read::ReadError::Kind::Damaged ? Quick::Refused : Quick::Failed;
    }
    return Quick::Differs;
}

Result Sweeper::tryChange(const Change &change)
{
    // Quick shortcuts allowed.
    return classify(change, true);
}

Result Sweeper::readThrough(const Change &change)
{
    // Shortcuts skipped: always reads through.
    return classify(change, false);
}

Result Sweeper::classify(const Change &change, bool quick)
{
    Result result;
    result.change = change;
    result.field = m_fields.at(change.offset);
    // Equals the sound byte, because every classify puts its byte back at the end.
    const char original = m_work[change.offset];
    // XOR with the mask, so the reader sees change.value.
    setByte(change.offset, char(change.value ^ hidden(change.offset)));
    if (result.field)
        result.listedAs = listed(*result.field, valueOf(m_soundFile, *result.field), valueOf(m_work, *result.field));

    const Quick found = quick ? quickOutcome(change.offset, result.rule) : Quick::Differs;
    if (found == Quick::Refused) {
        result.outcome = Outcome::Refused;
    } else if (found == Quick::Failed) {
        result.outcome = Outcome::Failed;
    } else if (found == Quick::Same) {
        result.outcome = Outcome::Unchanged;
    } else if (result.listedAs && !m_readListed && quick) {
        result.outcome = Outcome::Listed;
    } else {
        result.readThrough = true;
        result.readings = readTable(m_work, m_path, m_password, m_table);
        const TableReadings &read = result.readings;
        if (read == m_soundReadings)
            result.outcome = Outcome::Unchanged;
        else if (read.exported.error == Unrecognized) {
            // When export refuses, the change is a refusal only if all three readings refuse; a
            // loader that still reads it makes a leak.
            result.outcome = read.refused() ? Outcome::Refused : Outcome::Leak;
            result.rule = read.exported.rule;
        }
        else if (read.failed())
            result.outcome = Outcome::Failed;
        else
            result.outcome = result.listedAs ? Outcome::Listed : Outcome::Leak;
    }
    // Restores the byte so that the next change starts from the sound file.
    setByte(change.offset, original);
    return result;
}

Figures sweepBytes(Sweeper &sweeper, const std::vector<qsizetype> &offsets, int checkEvery,
                   const std::function<void(const Result &result, const char *shortcutWas)> &report)
{
    Figures figures;
    // Counts only the changes a shortcut decided. With checkEvery 10, the 10th, 20th and later
    // such changes are read through as well.
    int decidedQuickly = 0;
    for (const qsizetype at : offsets) {
        // soundByte gives the byte as the reader sees it, so each change is made to the revealed
        // value.
        for (const Change &change : changesOf(at, sweeper.soundByte(at))) {
            Result result = sweeper.tryChange(change);
            ++figures.tried;
            if (checkEvery > 0 && !result.readThrough && ++decidedQuickly % checkEvery == 0) {
                const Result through = sweeper.readThrough(change);
                ++figures.checked;
                // A listed field need not be read through: any outcome but a
                // leak agrees with it.
                if (through.outcome != result.outcome
                    && !(result.outcome == Outcome::Listed && through.outcome != Outcome::Leak)) {
                    ++figures.shortcutsWrong;
                    report(through, outcomeName(result.outcome));
                }
                // From here on, the figures count the read-through outcome.
                result = through;
            }
            // The bool adds 0 or 1.
            figures.readThrough += result.readThrough;
            ++figures.outcomes[result.outcome];
            if (result.outcome == Outcome::Failed) {
                const TableReadings &read = result.readings;
                // Keyed by the largest error code of the three readings; 0 when a shortcut decided
                // and nothing was read.
                ++figures.failures[result.readThrough ? std::max({read.exported.error, read.turkish.error, read.english.error})
                                                      : 0];
            }
            if (result.outcome == Outcome::Refused)
                ++figures.refusedBy[result.rule];
            if (result.outcome == Outcome::Listed)
                ++figures.listed[QStringLiteral("%1, %2").arg(QLatin1StringView(fieldKindName(result.listedAs->kind)),
                                                              QLatin1StringView(result.listedAs->change))];
            // Every leak is reported, with no shortcut outcome.
            if (result.outcome == Outcome::Leak)
                report(result, nullptr);
        }
    }
    return figures;
}

} // namespace sweep
