#pragma once

#include "jet/format/format.h"
#include "jet/read/fieldreport.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace jet::read {

// The database definition page at the start of a Jet file: which engine
// version wrote it, the code page of its text, whether its pages are
// encoded and the database password it stores.

// Each tells `observer`, when given, of the fields it reads.

// Nothing when the bytes don't start with the header of a Jet 3 or Jet 4
// database, or are shorter than one page of it.
std::optional<jet::Version> headerVersion(const QByteArray &file, FieldObserver *observer = nullptr);
// The same, refusing (ReadError, damaged) what is none, and naming an
// Access 2007 or later database as one.
jet::Version readHeaderVersion(const QByteArray &file, FieldObserver *observer = nullptr);

// The code page the header records (0 in many files). `file` must have
// passed headerVersion().
int headerCodePage(const QByteArray &file, FieldObserver *observer = nullptr);

// The key the pages of an encoded database are encoded under
// (jet/format/encoding.h); 0 for a plain one. `file` must have passed
// headerVersion().
std::uint32_t headerDatabaseKey(const QByteArray &file);

// The stored database password; empty when the database has none. Jet 3
// keeps up to 20 characters in its code page, Jet 4 up to 20 UCS-2
// characters masked further with the creation date. `file` must have
// passed headerVersion().
QString headerPassword(const QByteArray &file, jet::Version version, FieldObserver *observer = nullptr);

} // namespace jet::read
