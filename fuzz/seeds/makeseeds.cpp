// Writes the database seeds of the fuzz corpus into the folder named on the
// command line: small verse databases from the Jet writer, as Jet 4 (text
// plain and compressed) and as Jet 3 (in several code pages), with the
// build's password, covering each kind of cell the loaders meet.
#include "tests/common/fixturedatabase.h"

#include "divetconfig.h"
#include "tools/pack/divettablelayout.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

namespace {

using jet::ColumnType;
using namespace DivetTable;
using DivetTableLayout::emptyTable;
using DivetTableLayout::nullRow;

jet::write::Row suraRow(int sura, std::int64_t count, std::int64_t first, std::string verse)
{
    const std::string number = std::to_string(sura);
    jet::write::Row row = nullRow();
    row[Sure] = "Sure " + number;
    row[Sura] = "Sura " + number;
    row[Length] = count;
    row[Location] = first;
    row[Ayet] = "tr " + verse;
    row[Verse] = "en " + verse;
    return row;
}

// Three rows, every memo short enough to stay in its row.
jet::write::Table tinyTable()
{
    jet::write::Table table = emptyTable();
    table.rows = {suraRow(1, 7, 1, "1:1"), suraRow(2, 286, 8, "2:1"), suraRow(3, 200, 294, "3:1")};
    return table;
}

// Memos on a long-value page of their own and over a chain of pages, Turkish
// letters, a Null and an empty text.
jet::write::Table memoTable()
{
    jet::write::Table table = emptyTable();
    const std::string turkish = "Çağrı, şükür, İsmail, ığdır, Öğüt. ";
    std::string onePage, chained;
    while (onePage.size() < 1500)
        onePage += turkish;
    while (chained.size() < 12000)
        chained += turkish;
    table.rows = {suraRow(1, 7, 1, onePage), suraRow(2, 286, 8, chained), suraRow(3, 200, 294, "")};
    table.rows[2][Verse] = jet::write::Null{};
    return table;
}

// Counts and first verses as a Double and as Text, as a hand-made database
// may hold them.
jet::write::Table numbersTable()
{
    jet::write::Table table = emptyTable();
    table.columns[Length].type = ColumnType::Double;
    table.columns[Location].type = ColumnType::Text;
    table.rows = {suraRow(1, 7, 1, "1:1"), suraRow(2, 286, 8, "2:1")};
    table.rows[0][Length] = 7.5;
    table.rows[0][Location] = std::string("1");
    table.rows[1][Length] = 8.5;
    table.rows[1][Location] = std::string(" 8 ");
    return table;
}

// Every cell Null where the loaders allow it: rows past the suras hold
// nothing at all, and the first sura has no English name.
jet::write::Table nullHeavyTable()
{
    jet::write::Table table = emptyTable();
    table.rows = {suraRow(1, 7, 1, "1:1"), suraRow(2, 286, 8, "2:1")};
    table.rows[0][Sura] = jet::write::Null{};
    for (int i = 0; i < 40; ++i)
        table.rows.push_back(jet::write::Row(table.columns.size(), jet::write::Null{}));
    return table;
}

// A long memo in each language over many long-value pages, in a table with
// more columns than the loaders read, of every type the writer knows.
jet::write::Table wideLongMemoTable()
{
    jet::write::Table table = emptyTable();
    table.columns.insert(table.columns.begin(), {"id", ColumnType::LongInteger});
    table.columns.push_back({"note", ColumnType::Text});
    table.columns.push_back({"weight", ColumnType::Double});
    table.columns.push_back({"comment", ColumnType::Memo});
    std::string turkish, english;
    while (turkish.size() < 60000)
        turkish += "Rahmân ve Rahîm olan Allah'ın adıyla. ";
    while (english.size() < 60000)
        english += "In the name of Allah, the Entirely Merciful. ";
    for (int sura = 1; sura <= 3; ++sura) {
        const std::string number = std::to_string(sura);
        table.rows.push_back({std::int64_t(sura), "Sure " + number, "Sura " + number, std::int64_t(7),
                              std::int64_t(sura), "tr " + number + ":1", "en " + number + ":1", "not", 0.5 * sura,
                              jet::write::Null{}});
    }
    table.rows[1][5] = turkish;
    table.rows[1][6] = english;
    table.rows[2][9] = english;
    return table;
}

// Tables beside divet, before and after it in the catalog.
std::vector<jet::write::Table> severalTables()
{
    jet::write::Table before;
    before.name = "notes";
    before.columns = {{"text", ColumnType::Memo}, {"count", ColumnType::Integer}};
    before.rows = {{std::string("first"), std::int64_t(1)}, {jet::write::Null{}, jet::write::Null{}}};
    jet::write::Table after = before;
    after.name = "verses";
    return {before, tinyTable(), after};
}

bool writeSeed(const QDir &folder, const char *name, const QByteArray &bytes)
{
    QFile out(folder.filePath(QString::fromUtf8(name)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "makeseeds: cannot write %s\n", qPrintable(out.fileName()));
        return false;
    }
    return true;
}

QByteArray build(const std::vector<jet::write::Table> &tables, jet::write::DatabaseOptions options)
{
    options.password = divet::config::databasePassword;
    const std::vector<std::uint8_t> file = jet::write::buildDatabase(tables, options);
    return QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
}

QByteArray build(const std::vector<jet::write::Table> &tables, jet::Version format = jet::Version::Jet4)
{
    jet::write::DatabaseOptions options;
    options.version = format;
    return build(tables, options);
}

// Jet 4 text compressed, as Access writes it.
QByteArray buildCompressed(const std::vector<jet::write::Table> &tables)
{
    jet::write::DatabaseOptions options;
    options.compressText = true;
    return build(tables, options);
}

// Encoded, as Access's "Encode database" leaves a file.
QByteArray buildEncoded(const std::vector<jet::write::Table> &tables, jet::Version format)
{
    jet::write::DatabaseOptions options;
    options.version = format;
    options.databaseKey = jet::write::DefaultDatabaseKey;
    return build(tables, options);
}

// Jet 3 text in another code page than Windows Turkish; the header records
// `recorded`.
QByteArray buildJet3(const std::vector<jet::write::Table> &tables, int codePage, int recorded)
{
    jet::write::DatabaseOptions options;
    options.version = jet::Version::Jet3;
    options.jet3CodePage = codePage;
    options.jet3RecordedCodePage = recorded;
    return build(tables, options);
}

// The verse table with names and verses in the letters of a code page: a
// memo on a long-value page, one chained over pages, an empty one.
jet::write::Table lettersTable(const std::string &letters)
{
    std::string onePage, chained;
    while (onePage.size() < 1200)
        onePage += letters + ' ';
    while (chained.size() < 5000)
        chained += letters + ", ";
    jet::write::Table table = emptyTable();
    table.rows = {suraRow(1, 7, 1, "1:1"), suraRow(2, 286, 8, "2:1"), suraRow(3, 200, 294, "3:1")};
    table.rows[0][Sure] = letters;
    table.rows[0][Ayet] = onePage;
    table.rows[1][Ayet] = chained;
    table.rows[2][Ayet] = std::string();
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeseeds FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeseeds: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool written = writeSeed(folder, "tiny.mdb", build({tinyTable()}))
        && writeSeed(folder, "memos.mdb", build({memoTable()}))
        && writeSeed(folder, "numbers.mdb", build({numbersTable()}))
        && writeSeed(folder, "null-heavy.mdb", build({nullHeavyTable()}))
        && writeSeed(folder, "wide-long-memos.mdb", build({wideLongMemoTable()}))
        && writeSeed(folder, "several-tables.mdb", build(severalTables()))
        && writeSeed(folder, "jet3-wide-long-memos.mdb", build({wideLongMemoTable()}, jet::Version::Jet3))
        && writeSeed(folder, "jet3-several-tables.mdb", build(severalTables(), jet::Version::Jet3))
        // Shaped like the data pack: the sura rows and a few verse rows.
        && writeSeed(folder, "packlike.mdb", FixtureDatabase().withUncompressedText().withRowCount(130).bytes())
        && writeSeed(folder, "jet3-written-tiny.mdb", build({tinyTable()}, jet::Version::Jet3))
        && writeSeed(folder, "jet3-written-memos.mdb", build({memoTable()}, jet::Version::Jet3))
        && writeSeed(folder, "jet3-written-numbers.mdb", build({numbersTable()}, jet::Version::Jet3))
        && writeSeed(folder, "jet3-written-packlike.mdb",
                     FixtureDatabase().withFormat(jet::Version::Jet3).withRowCount(130).bytes())
        && writeSeed(folder, "compressed-memos.mdb", buildCompressed({memoTable()}))
        && writeSeed(folder, "compressed-packlike.mdb", FixtureDatabase().withRowCount(130).bytes())
        && writeSeed(folder, "compressed-wide-long-memos.mdb", buildCompressed({wideLongMemoTable()}))
        && writeSeed(folder, "jet3-cp1252.mdb", buildJet3({lettersTable("ÐÝÞðýþŽž")}, 1252, 1252))
        && writeSeed(folder, "jet3-cp1251.mdb", buildJet3({lettersTable("Привет, мир")}, 1251, 1251))
        && writeSeed(folder, "jet3-cp1253.mdb", buildJet3({lettersTable("Καλημέρα")}, 1253, 1253))
        && writeSeed(folder, "jet3-cp0.mdb", buildJet3({lettersTable("Øre, Æsir")}, 1252, 0))
        && writeSeed(folder, "encoded-memos.mdb", buildEncoded({memoTable()}, jet::Version::Jet4))
        && writeSeed(folder, "jet3-encoded-memos.mdb", buildEncoded({memoTable()}, jet::Version::Jet3));
    return written ? 0 : 1;
}
