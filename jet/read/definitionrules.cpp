/*
 * Checks a table definition as a whole, before any of its rows is read. checkDefinition() builds
 * one Rules object over the file's format and the definition, then runs its checks in a fixed
 * order. Each check walks table.columns and hands any broken rule to the caller's
 * DefinitionRefusal, together with the column's index. Because refuse() never returns, the first
 * broken rule ends the whole check, and later checks do not run.
 */
#include "jet/read/definitionrules.h"

#include "jet/read/names.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace jet::read {

namespace {

// Holds references to the format, the definition and the refusal callback, each of which must
// outlive the object.
class Rules {
public:
    Rules(const Pages &pages, const TableDefinition &table, const DefinitionRefusal &refuse)
        : m_format(pages.format()), m_table(table), m_refuse(refuse)
    {
    }

    void knownTypes() const
    {
        // The type is tested against m_format, so a type that one version knows can still be
        // refused in a file of another version.
        for (qsizetype i = 0; i < m_table.columns.size(); ++i)
            if (!m_format.knows(m_table.columns[i].type))
                refuse(Rule::KnownTypes, i, About("type %1", About::Hex{std::uint8_t(m_table.columns[i].type)}));
    }

    // A column keeps its number for good: deleting one leaves a gap, and a
    // row never holds more columns than the most the table has had.
    void ownNumbers() const
    {
        // Numbers seen so far; a second column with the same number is the one refused.
        QSet<int> numbers;
        for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
            const int number = m_table.columns[i].number;
            // Both bounds apply, maxColumns and DefinitionPage::MostColumns, although the message
            // names only maxColumns.
            if (number >= m_table.maxColumns || number >= DefinitionPage::MostColumns)
                refuse(Rule::OwnNumbers, i, About("number %1, of at most %2", number, m_table.maxColumns));
            if (numbers.contains(number))
                refuse(Rule::OwnNumbers, i, About("number %1 twice", number));
            numbers.insert(number);
        }
    }

    // Access takes no control character (codes 0 to 31) into a name.
    void ownNames() const
    {
        QSet<QString> names;
        for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
            const QString &name = m_table.columns[i].name;
            // The refusal names the column by its number, because its name is empty.
            if (name.isEmpty())
                refuse(Rule::OwnNames, i, About("column %1 named nothing", m_table.columns[i].number));
            // Each character is tested, so the first control character found is the one reported.
            for (const QChar c : name)
                if (c.unicode() < 0x20)
                    refuse(Rule::OwnNames, i, About("%1 holds character %2", printable(name), c.unicode()));
            // Names are compared by their nameKey(), so two names count as one when their keys
            // match.
            const QString folded = nameKey(name);
            if (names.contains(folded))
                refuse(Rule::OwnNames, i, About("%1 twice", name));
            names.insert(folded);
        }
    }

    // The lengths Access gives Text and Binary columns; other kinds of
    // bytes keep their own.
    void declaredLengths() const
    {
        const bool jet3 = m_format.version == Version::Jet3;
        // The character limit times bytes per character gives the longest length in bytes, so Jet
        // 4's two-byte characters double it.
        const int longest = MaxTextCharacters * m_format.bytesPerCharacter;
        for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
            const ColumnDefinition &column = m_table.columns[i];
            if (column.type != ColumnType::Text && column.type != ColumnType::Binary)
                continue;
            // Jet 4 text must hold whole two-byte characters, so a stated length of 511 is
            // refused. Binary columns may have an odd length.
            const bool halfCharacter = !jet3 && column.type == ColumnType::Text && column.length % 2 != 0;
            if (column.length > longest || halfCharacter)
                refuse(Rule::DeclaredLengths, i, About("%1 of %2 bytes", column.name, column.length));
        }
    }

    // A number takes its type's size: the length a fixed column states is
    // that size. Text and bytes take their length, of a character or a byte
    // at least.
    void fixedColumnsApart() const
    {
        std::vector<qsizetype> fixed;
        for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
            const ColumnDefinition &column = m_table.columns[i];
            if (!column.fixed)
                continue;
            const int size = fixedSize(column.type);
            // Refused cases are: a long-value type; a type with a fixed size whose stated length
            // differs from it, such as a 4-byte type stating 8; and any fixed column taking zero
            // bytes.
            if (isLongValue(column.type) || (size > 0 && column.length != size) || column.fixedBytes == 0)
                refuse(Rule::FixedColumnTypes, i,
                       About("%1, type %2, %3 bytes", column.name, About::Hex{std::uint8_t(column.type)},
                             column.length));
            // Only columns that passed the type check reach this line, since refuse() does not
            // return.
            fixed.push_back(i);
        }
        const auto offset = [&](qsizetype i) { return m_table.columns[i].fixedOffset; };
        // Sorting by offset means only neighbours need comparing. Offsets 0 (4 bytes) and 2
        // overlap because 0+4 > 2, while a column starting at 4 merely touches.
        std::sort(fixed.begin(), fixed.end(), [&](qsizetype a, qsizetype b) { return offset(a) < offset(b); });
        for (std::size_t i = 1; i < fixed.size(); ++i) {
            const ColumnDefinition &before = m_table.columns[fixed[i - 1]];
            const ColumnDefinition &after = m_table.columns[fixed[i]];
            // The refusal is filed against the later column of the pair.
            if (before.fixedOffset + before.fixedBytes > after.fixedOffset)
                refuse(Rule::FixedColumnsApart, fixed[i], About("%1 and %2", before.name, after.name));
        }
    }

    void ownVariablePlaces() const
    {
        QSet<int> places;
        for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
            const ColumnDefinition &column = m_table.columns[i];
            if (!column.variable())
                continue;
            // A place must lie below variableColumns: with 3 variable columns, places 0 to 2 are
            // allowed.
            if (column.variableIndex >= m_table.variableColumns)
                refuse(Rule::OwnVariablePlaces, i,
                       About("%1 at place %2 of %3", column.name, column.variableIndex, m_table.variableColumns));
            if (places.contains(column.variableIndex))
                refuse(Rule::OwnVariablePlaces, i,
                       About("%1 at place %2, taken before", column.name, column.variableIndex));
            places.insert(column.variableIndex);
        }
    }

    // The table's two maps: of all its data pages, and of those with room.
    void twoMaps() const
    {
        // The column index is -1 because this rule concerns the definition's maps, not a column.
        if (m_table.usageMap == m_table.freeMap)
            refuse(Rule::TwoMaps, -1,
                   About("both row %1 of page %2", rowOf(m_table.usageMap), pageOf(m_table.usageMap)));
    }

private:
    // DefinitionRefusal is expected to raise. If it returns instead, a logic_error is thrown, so
    // no check ever goes on past a broken rule.
    [[noreturn]] void refuse(Rule rule, qsizetype column, const About &about) const
    {
        m_refuse(rule, column, about);
        throw std::logic_error("a definition's refusal returned");
    }

    // A name as the refusal shows it: its control characters as codes.
    static QString printable(const QString &name)
    {
        // Each control character becomes \x and two hex digits, so a tab (code 9) shows as \x09;
        // other characters stay as they are.
        QString shown;
        for (const QChar c : name)
            shown += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                        : QString(c);
        return shown;
    }

    const Format &m_format;
    const TableDefinition &m_table;
    const DefinitionRefusal &m_refuse;
};

} // namespace

// The order of the calls decides which refusal is reported when a definition breaks several rules.
void checkDefinition(const Pages &pages, const TableDefinition &table, const DefinitionRefusal &refuse)
{
    const Rules rules(pages, table, refuse);
    rules.knownTypes();
    rules.ownNumbers();
    rules.ownNames();
    rules.declaredLengths();
    rules.fixedColumnsApart();
    rules.ownVariablePlaces();
    rules.twoMaps();
}

} // namespace jet::read
