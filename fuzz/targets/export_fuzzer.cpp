// Any Jet file, printed as divet-export prints it: the whole input is the
// file; the catalog and the tables that the real Access files among the
// seeds hold (tests/jet/samples: every column type, deleted columns, rows
// kept elsewhere, definitions over two pages, fixed-length Text) and the
// verse table are read cell by cell, with the password the header stores;
// then the file's tables are listed and the whole file checked.
#include "fuzzsupport.h"

#include "jet/read/header.h"
#include "tools/export/filereport.h"
#include "tools/export/tableexport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QStringList tables{"MSysObjects", "divet",  "Table1", "Table",  "jobDB1", "Table2", "Table10",
                                    "Table13",     "Table4", "Table5", "Table6", "Table8", "Table9", "users"};
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<jet::Version> version = jet::read::headerVersion(file);
    const QString password = version ? jet::read::headerPassword(file, *version) : QString();
    for (const QString &table : tables)
        fatalErrorNumber([&] { exportTable(file, QStringLiteral("fuzz.mdb"), password, table, [](const QByteArray &) {}); });
    fatalErrorNumber([&] { listTables(file, QStringLiteral("fuzz.mdb"), password, [](const QByteArray &) {}); });
    fatalErrorNumber([&] { checkDatabase(file, QStringLiteral("fuzz.mdb"), password, [](const QByteArray &) {}); });
    return 0;
}
