#pragma once

#include "jet/read/rules.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace jet::read {

// Where a rule was found broken: the page and the byte on it, the table and
// its row when known, and what of them the rule is about (columns, rows,
// values). Put together only when refusing.
struct Place {
    qint64 page = -1; // -1: none
    int byte = -1;    // on that page; -1: none
    QString table;
    qint64 row = -1; // of the table, from 1, in the order its rows are read
    QString about;
};

// Why the reader can't give what it was asked for. The library says only
// what went wrong; its callers turn that into their own errors.
class ReadError : public std::runtime_error {
public:
    enum class Kind {
        // No Jet 3 or Jet 4 database, or one whose structures don't hold
        // together: a rule of rules.h broken.
        Damaged,
        // The password asked for is not the one the file stores.
        WrongPassword,
        // The catalog names no table of that name.
        TableNotFound,
    };

    // A file that breaks `rule`, there.
    ReadError(Rule rule, Place place)
        : std::runtime_error(describe(Kind::Damaged)), m_kind(Kind::Damaged), m_rule(rule), m_place(std::move(place))
    {
    }
    // A wrong password, or no table `table`.
    ReadError(Kind kind, const QString &table = {}) : std::runtime_error(describe(kind)), m_kind(kind)
    {
        m_place.table = table;
    }

    Kind kind() const { return m_kind; }
    // The table that was not found.
    const QString &table() const { return m_place.table; }
    // The rule a damaged file breaks.
    std::optional<Rule> rule() const { return m_rule; }
    const Place &place() const { return m_place; }

    // What a caller that knows more of the place adds, where the refusal
    // didn't know it.
    void nameTable(const QString &table)
    {
        if (m_place.table.isEmpty())
            m_place.table = table;
    }
    void countRow(qint64 row)
    {
        if (m_place.row < 0)
            m_place.row = row;
    }

    // The rule's sentence and the place, on one line: empty for an error
    // that breaks no rule.
    QString reason() const;

private:
    static const char *describe(Kind kind)
    {
        switch (kind) {
        case Kind::WrongPassword: return "the database password differs";
        case Kind::TableNotFound: return "the database has no such table";
        default: return "not a readable Jet 3 or Jet 4 database";
        }
    }

    Kind m_kind;
    std::optional<Rule> m_rule;
    Place m_place;
};

// Runs `read`, naming `table` in a refusal that doesn't name one yet.
template <typename Read>
auto inTable(const QString &table, Read &&read)
{
    try {
        return read();
    } catch (ReadError &error) {
        error.nameTable(table);
        throw;
    }
}

} // namespace jet::read
