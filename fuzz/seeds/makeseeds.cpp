// Writes the database seeds of the fuzz corpus into the folder named on the
// command line: small verse databases from the Jet writer, as Jet 4 and as
// Jet 3, with the build's password, covering each kind of cell the loaders
// meet.
#include "tests/common/fixturedatabase.h"

#include "datapack/divettable.h"
#include "divetconfig.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

namespace {

using jet4::ColumnType;
using namespace DivetTableLayout;

jet4::Row suraRow(int sura, std::int64_t count, std::int64_t first, std::string verse)
{
    const std::string number = std::to_string(sura);
    jet4::Row row = nullRow();
    row[Sure] = "Sure " + number;
    row[Sura] = "Sura " + number;
    row[Length] = count;
    row[Location] = first;
    row[Ayet] = "tr " + verse;
    row[Verse] = "en " + verse;
    return row;
}

// Three rows, every memo short enough to stay in its row.
jet4::Table tinyTable()
{
    jet4::Table table = emptyTable();
    table.rows = {suraRow(1, 7, 1, "1:1"), suraRow(2, 286, 8, "2:1"), suraRow(3, 200, 294, "3:1")};
    return table;
}

// Memos on a long-value page of their own and over a chain of pages, Turkish
// letters, a Null and an empty text.
jet4::Table memoTable()
{
    jet4::Table table = emptyTable();
    const std::string turkish = "Çağrı, şükür, İsmail, ığdır, Öğüt. ";
    std::string onePage, chained;
    while (onePage.size() < 1500)
        onePage += turkish;
    while (chained.size() < 12000)
        chained += turkish;
    table.rows = {suraRow(1, 7, 1, onePage), suraRow(2, 286, 8, chained), suraRow(3, 200, 294, "")};
    table.rows[2][Verse] = jet4::Null{};
    return table;
}

// Counts and first verses as a Double and as Text, as a hand-made database
// may hold them.
jet4::Table numbersTable()
{
    jet4::Table table = emptyTable();
    table.columns[Length].type = ColumnType::Double;
    table.columns[Location].type = ColumnType::Text;
    table.rows = {suraRow(1, 7, 1, "1:1"), suraRow(2, 286, 8, "2:1")};
    table.rows[0][Length] = 7.5;
    table.rows[0][Location] = std::string("1");
    table.rows[1][Length] = 8.5;
    table.rows[1][Location] = std::string(" 8 ");
    return table;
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

QByteArray build(const jet4::Table &table, jet4::Format format = jet4::Format::Jet4)
{
    jet4::DatabaseOptions options;
    options.password = divet::config::databasePassword;
    options.format = format;
    const std::vector<std::uint8_t> file = jet4::buildDatabase({table}, options);
    return QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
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
    const bool written = writeSeed(folder, "tiny.mdb", build(tinyTable()))
        && writeSeed(folder, "memos.mdb", build(memoTable()))
        && writeSeed(folder, "numbers.mdb", build(numbersTable()))
        // Shaped like the data pack: the sura rows and a few verse rows.
        && writeSeed(folder, "packlike.mdb", FixtureDatabase().withRowCount(130).bytes())
        && writeSeed(folder, "jet3-written-tiny.mdb", build(tinyTable(), jet4::Format::Jet3))
        && writeSeed(folder, "jet3-written-memos.mdb", build(memoTable(), jet4::Format::Jet3))
        && writeSeed(folder, "jet3-written-numbers.mdb", build(numbersTable(), jet4::Format::Jet3))
        && writeSeed(folder, "jet3-written-packlike.mdb",
                     FixtureDatabase().withFormat(jet4::Format::Jet3).withRowCount(130).bytes());
    return written ? 0 : 1;
}
