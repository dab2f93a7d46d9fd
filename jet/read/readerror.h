#pragma once

#include <QString>
#include <stdexcept>

namespace jet::read {

// Why the reader can't give what it was asked for. The library says only
// what went wrong; its callers turn that into their own errors.
class ReadError : public std::runtime_error {
public:
    enum class Kind {
        // No Jet 3 or Jet 4 database, or one whose structures don't hold
        // together: a page, row, definition, map or cell that can't be read.
        Damaged,
        // The password asked for is not the one the file stores.
        WrongPassword,
        // The catalog names no table of that name.
        TableNotFound,
    };

    ReadError(Kind kind, const QString &table = {})
        : std::runtime_error(describe(kind)), m_kind(kind), m_table(table)
    {
    }

    Kind kind() const { return m_kind; }
    // The table that was not found.
    const QString &table() const { return m_table; }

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
    QString m_table;
};

} // namespace jet::read
