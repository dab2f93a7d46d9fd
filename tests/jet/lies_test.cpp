// Files that tell the reader lies: each damage keeps every structure of the
// file readable and makes a definition, a catalog entry or a cell mean
// something it can't. Each must end with 3343 in both languages, through
// the program's loaders, which read one verse column, and through
// divet-export, which reads every column: side by side, the two refuse
// alike. (A lie that leaves the file without the table asked for ends with
// 3078 everywhere.) In Jet 3 and in Jet 4 where the format can hold it. One row per
// rule of the reader: each row fails when that rule is left out. The damage
// is done with the writer's own knowledge of where things lie (jet/format).

#include "divetconfig.h"
#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "jet/format/header.h"
#include "jet/format/rowoffsets.h"
#include "jet/write/jetwriter.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/fixturedatabase.h"
#include "tests/common/programfolderscope.h"
#include "tests/jet/writtenfile.h"
#include "textdata/databaseloader.h"

#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <span>

Q_DECLARE_METATYPE(jet::Version)

namespace {

constexpr quint32 TablePage = WrittenFile::TablePage;
// A second table, "tablo", is defined on the page after the verse table's.
constexpr quint32 SecondTablePage = TablePage + 1;

// Verses whose memos lie on long-value pages: rows 3 and 5 take one
// long-value row each, of the same length; row 4 a chain of two.
constexpr int OneRow = 3;
constexpr int Chained = 4;
constexpr int SameLength = 5;

QString repeated(const QString &phrase, int length)
{
    return phrase.repeated(length / int(phrase.size()) + 1).left(length);
}

// The fixture with plain text in both formats, and a second table.
QByteArray fixture(jet::Version format)
{
    const jet::write::Table second{"tablo",
                                   {{"Ayet", jet::ColumnType::Memo}, {"Verse", jet::ColumnType::Memo}},
                                   {{std::string("başka"), std::string("other")}}};
    return FixtureDatabase()
        .withFormat(format)
        .withTable(second)
        .withUncompressedText()
        .withCell(OneRow, "Ayet", repeated("ayet üç ", 301))
        .withCell(OneRow, "Verse", repeated("verse three ", 302))
        .withCell(Chained, "Ayet", repeated("ayet dört ", 3001))
        .withCell(Chained, "Verse", repeated("verse four ", 3002))
        .withCell(SameLength, "Ayet", repeated("ayet beş ", 301))
        .withCell(SameLength, "Verse", repeated("verse five ", 302))
        .bytes();
}

using File = WrittenFile;
using Damage = std::function<void(File &)>;

struct Lie {
    const char *rule;
    Damage damage;
    bool jet3 = true; // the format can hold it
    int error = 3343;
};

// Both verse memos of a row.
void forBothVerses(File &file, int row, const std::function<void(File &, qsizetype)> &damage)
{
    for (const char *column : {"Ayet", "Verse"})
        damage(file, file.cell(row, column));
}

// Jet 4: a row's variable offsets, read from its end (null mask, count,
// then the offsets, the end of the data last).
struct Jet4Offsets {
    File &file;
    qsizetype tableEnd;
    qsizetype at(int index) const { return tableEnd - 4 - 2 * index; }
    int get(int index) const { return file.u16(at(index)); }
    void set(int index, int value) { file.put16(at(index), quint16(value)); }
};

// A field of a column entry of the verse table.
qsizetype field(const File &file, const QString &column, int offset)
{
    return file.columnEntry(TablePage, column) + offset;
}

void copy16(File &file, qsizetype to, qsizetype from)
{
    file.put16(to, file.u16(from));
}

const QList<Lie> &lies()
{
    const auto &entry = [](const File &file) { return file.format.column; };
    const auto &table = [](const File &file) { return file.format.table; };
    static const QList<Lie> all{
        // The table definition.
        {"a type code the version doesn't know",
         [](File &file) {
             const auto unknown = char(file.version() == jet::Version::Jet3 ? jet::ColumnType::AccessObjectData
                                                                            : jet::ColumnType(0x0E));
             for (const char *column : {"sure", "Sura"})
                 file.bytes[file.columnEntry(TablePage, column)] = unknown;
         }},
        {"Verse numbered as sure",
         [=](File &file) {
             copy16(file, field(file, "Verse", entry(file).number), field(file, "sure", entry(file).number));
         }},
        {"Verse numbered past the most columns a row holds",
         [=](File &file) {
             copy16(file, field(file, "Verse", entry(file).number), file.definition(TablePage, table(file).maxColumns));
         }},
        {"Verse named Ayet and a NUL",
         [](File &file) { file.rename(TablePage, "Verse", file.stored(QStringLiteral("Ayet") + QChar(0))); }},
        {"Sura named SURE", [](File &file) { file.rename(TablePage, "Sura", file.stored("SURE")); }},
        {"Length named nothing", [](File &file) { file.rename(TablePage, "Length", {}); }},
        {"memo columns marked fixed",
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"}) {
                 const qsizetype flags = file.columnEntry(TablePage, column) + file.format.column.flags;
                 file.bytes[flags] = char(quint8(file.bytes[flags]) | jet::ColumnFlag::Fixed);
             }
         }},
        // Past the others, where a row's fixed part ends.
        {"sure fixed and no byte long",
         [=](File &file) {
             const qsizetype flags = field(file, "sure", entry(file).flags);
             file.bytes[flags] = char(quint8(file.bytes[flags]) | jet::ColumnFlag::Fixed);
             file.put16(field(file, "sure", entry(file).length), 0);
             file.put16(field(file, "sure", entry(file).fixedOffset), 4);
         }},
        {"Length relabelled Byte",
         [](File &file) { file.bytes[file.columnEntry(TablePage, "Length")] = char(jet::ColumnType::Byte); }},
        {"location given Length's offset",
         [=](File &file) {
             copy16(file, field(file, "location", entry(file).fixedOffset),
                    field(file, "Length", entry(file).fixedOffset));
         }},
        {"Verse given Ayet's variable place",
         [=](File &file) {
             copy16(file, field(file, "Verse", entry(file).variableIndex),
                    field(file, "Ayet", entry(file).variableIndex));
         }},
        {"no variable columns said to be",
         [=](File &file) { file.put16(file.definition(TablePage, table(file).variableColumns), 0); }},
        // The definition holds one place more, which none of the rows has.
        {"Verse given a place past the rows' variable offsets",
         [=](File &file) {
             file.put16(file.definition(TablePage, table(file).variableColumns), 5);
             file.put16(field(file, "Verse", entry(file).variableIndex), 4);
         }},
        {"the map of the table's pages being its map of pages with room",
         [=](File &file) {
             file.put32(file.definition(TablePage, table(file).usageMap),
                        file.u32(file.definition(TablePage, table(file).freeMap)));
         }},
        {"the map of the table's pages in a deleted row",
         [=](File &file) {
             file.flagRow(file.u32(file.definition(TablePage, table(file).usageMap)), jet::RowOffset::Deleted);
         }},
        {"the map of the table's pages in a row kept elsewhere",
         [=](File &file) {
             file.flagRow(file.u32(file.definition(TablePage, table(file).usageMap)), jet::RowOffset::Elsewhere);
         }},

        // The catalog.
        {"two tables named divet",
         [](File &file) {
             const File::Span name = file.variableCell(jet::Catalog::DefinitionPage, file.catalogRow("tablo"), "Name");
             file.bytes.replace(name.start, name.end - name.start, file.stored("DIVET"));
         }},
        // The catalog's entry names it something other than a table.
        {"divet's entry naming the catalog's own definition page",
         [](File &file) {
             file.put16(file.fixedCell(jet::Catalog::DefinitionPage, file.catalogRow(jet::Catalog::Name), "Type"), 5);
             file.put32(file.fixedCell(jet::Catalog::DefinitionPage, file.catalogRow("divet"), "Id"),
                        jet::Catalog::DefinitionPage);
         }},
        {"divet's entry naming another table's definition page",
         [](File &file) {
             file.put32(file.fixedCell(jet::Catalog::DefinitionPage, file.catalogRow("divet"), "Id"), SecondTablePage);
         }},
        // The only table named divet, the second one renamed, lies outside
        // the Tables container, where no table is: the file has none.
        {"the only table named divet outside the Tables container",
         [](File &file) {
             const quint32 divet = file.catalogRow("divet");
             const quint32 second = file.catalogRow("tablo");
             const File::Span name = file.variableCell(jet::Catalog::DefinitionPage, divet, "Name");
             file.bytes.replace(name.start, name.end - name.start, file.stored("xivet"));
             const File::Span secondName = file.variableCell(jet::Catalog::DefinitionPage, second, "Name");
             file.bytes.replace(secondName.start, secondName.end - secondName.start, file.stored("divet"));
             file.put32(file.fixedCell(jet::Catalog::DefinitionPage, second, "ParentId"), jet::Catalog::ContainerRoot);
         },
         true, 3078},
        // Compressed, the name is shorter: mode switches fill its place.
        {"the catalog's own entry named divet",
         [](File &file) {
             const File::Span name =
                 file.variableCell(jet::Catalog::DefinitionPage, file.catalogRow(jet::Catalog::Name), "Name");
             QByteArray divet = QByteArray("\xff\xfe" "divet");
             divet.resize(name.end - name.start, '\0');
             file.bytes.replace(name.start, divet.size(), divet);
         },
         false},

        // The cells, of each column and not only the one read.
        // The cells stay 12-byte memo cells, longer than the text column's
        // length of 0.
        {"memo columns changed to text",
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.bytes[file.columnEntry(TablePage, column)] = char(jet::ColumnType::Text);
         }},
        {"memo columns changed to binary",
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.bytes[file.columnEntry(TablePage, column)] = char(jet::ColumnType::Binary);
         }},
        // The English memo names the Turkish one's long-value row, stated
        // to be just as long.
        {"a verse memo in its row's other memo's long-value row",
         [](File &file) {
             const qsizetype ayet = file.cell(OneRow, "Ayet");
             const qsizetype verse = file.cell(OneRow, "Verse");
             file.put32(verse, file.u32(ayet));
             file.put32(verse + jet::Memo::DataPointer, file.memoData(ayet));
         }},
        {"a memo on a page that is no data page",
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) {
                 file.bytes[file.page(jet::pageOf(file.memoData(cell)))] = char(0x04); // an index page
             });
         }},
        {"a memo on a data page of the table",
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) {
                 file.put32(file.page(jet::pageOf(file.memoData(cell))) + jet::DataPage::Owner, TablePage);
             });
         }},
        // Each flag alone, though Access sets both on a row it deletes.
        {"memos in a deleted long-value row and in one kept elsewhere",
         [](File &file) {
             file.flagRow(file.memoData(file.cell(OneRow, "Ayet")), jet::RowOffset::Deleted);
             file.flagRow(file.memoData(file.cell(OneRow, "Verse")), jet::RowOffset::Elsewhere);
         }},
        {"two memos in one long-value row",
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.put32(file.cell(SameLength, column) + jet::Memo::DataPointer,
                            file.memoData(file.cell(OneRow, column)));
         }},
        // The chain's first link fills a page of its own: it shrinks to its
        // last four bytes, which lead back to itself, the page's free space
        // growing to match. Read again and again, it would never grow to the
        // length the memo states.
        {"a memo chain that comes back to its first link",
         [](File &file) {
             forBothVerses(file, Chained, [](File &file, qsizetype cell) {
                 const quint32 first = file.memoData(cell);
                 const qsizetype page = file.page(jet::pageOf(first));
                 if (jet::rowOf(first) != 0 || file.u16(page + file.format.dataPage.rowCount) != 1)
                     qFatal("the chain's first link has a page of its own");
                 const int start = file.format.pageSize - jet::Memo::LinkSize;
                 file.put16(file.rowOffset(first), quint16(start));
                 file.put16(page + jet::DataPage::FreeSpace, quint16(start - file.format.dataPage.rowOffsets - 2));
                 file.put32(page + start, first);
             });
         }},
        // The English memo moves one byte back over the end of the Turkish
        // one and loses its own last byte: both stay in their row and are
        // stated to be just that long.
        {"plain text of odd length",
         [](File &file) {
             const TableRowSpan span = tableRowSpan(file.bytes, jet::Version::Jet4, 1);
             const qsizetype row = span.start;
             Jet4Offsets offsets{file, span.end - 1};
             const int ayet = 2, verse = 3, end = 4; // of sure, Sura, Ayet, Verse
             const int verseStart = offsets.get(verse);
             const int dataEnd = offsets.get(end);
             file.bytes.replace(row + verseStart - 1, dataEnd - verseStart,
                                file.bytes.mid(row + verseStart, dataEnd - verseStart));
             offsets.set(verse, verseStart - 1);
             offsets.set(end, dataEnd - 2);
             for (const int column : {ayet, verse}) {
                 const qsizetype cell = row + offsets.get(column);
                 const int length = offsets.get(column + 1) - offsets.get(column) - jet::Memo::CellSize;
                 file.put32(cell, quint32(length) | jet::Memo::InRow);
             }
         },
         false},

        // The rows.
        {"a data page counting a row less",
         [](File &file) {
             const qsizetype count = file.page(jet::pageOf(file.tableRow(1))) + file.format.dataPage.rowCount;
             file.put16(count, file.u16(count) - 1);
         }},
        {"a row holding no column",
         [](File &file) {
             const qsizetype row = file.rowStart(file.tableRow(3));
             file.bytes[row] = 0;
             if (file.format.rowNumberSize == 2)
                 file.bytes[row + 1] = 0;
         }},
        // Row 3 says it moved to where row 2 lives.
        {"a row kept where a live row is",
         [](File &file) {
             file.put32(file.rowStart(file.tableRow(3)), file.tableRow(2));
             file.flagRow(file.tableRow(3), jet::RowOffset::Elsewhere);
         }},
        // Rows 3 and 4 both say they moved to the place of row 2, which is
        // marked as such a place.
        {"two rows kept in one place",
         [](File &file) {
             const quint32 place = file.tableRow(2);
             for (const int row : {3, 4}) {
                 file.put32(file.rowStart(file.tableRow(row)), place);
                 file.flagRow(file.tableRow(row), jet::RowOffset::Elsewhere);
             }
             file.flagRow(place, jet::RowOffset::Deleted);
         }},

        // The header. Decoded under its key, the plain pages are no pages
        // of their kind.
        {"a key in the header over pages that are not encoded",
         [](File &file) {
             const auto hidden = std::span(reinterpret_cast<std::uint8_t *>(file.bytes.data()), file.format.pageSize)
                                     .subspan(jet::header::ObfuscatedStart,
                                              std::size_t(file.format.header.obfuscatedSize));
             jet::header::obfuscate(hidden);
             file.put32(jet::header::DatabaseKeyOffset, jet::write::DefaultDatabaseKey);
             jet::header::obfuscate(hidden);
         }},
    };
    return all;
}

const char *formatName(jet::Version format)
{
    return format == jet::Version::Jet3 ? "Jet 3" : "Jet 4";
}

struct Outcome {
    int turkish = -1;
    int english = -1;
    int exportStatus = -1;
    QByteArray exportMessage;
};

Outcome readThroughEverything(const QByteArray &bytes)
{
    Outcome outcome;
    ProgramFolderScope folder;
    const QString path = folder.writeFile(QStringLiteral("divette.mdb"), bytes);
    Texts texts;
    outcome.turkish = fatalErrorNumber([&] { DatabaseLoader().LoadVerses(Language::Turkish, texts); });
    outcome.english = fatalErrorNumber([&] { DatabaseLoader().LoadVerses(Language::English, texts); });
    QProcess exporter;
    exporter.setStandardOutputFile(QProcess::nullDevice());
    exporter.start(QStringLiteral(DIVET_EXPORT_TOOL),
                   {"--password", QString::fromUtf8(divet::config::databasePassword), path, "divet"});
    if (exporter.waitForFinished(120000) && exporter.exitStatus() == QProcess::NormalExit)
        outcome.exportStatus = exporter.exitCode();
    outcome.exportMessage = exporter.readAllStandardError();
    return outcome;
}

} // namespace

class JetLiesTest : public QObject {
    Q_OBJECT

private slots:
    void soundFileReadsWhole_data();
    void soundFileReadsWhole();
    void everyLieIsRefused_data();
    void everyLieIsRefused();
};

void JetLiesTest::soundFileReadsWhole_data()
{
    QTest::addColumn<jet::Version>("format");
    for (const jet::Version format : {jet::Version::Jet3, jet::Version::Jet4})
        QTest::newRow(formatName(format)) << format;
}

void JetLiesTest::soundFileReadsWhole()
{
    QFETCH(jet::Version, format);
    const Outcome outcome = readThroughEverything(fixture(format));
    QCOMPARE(outcome.turkish, 0);
    QCOMPARE(outcome.english, 0);
    QCOMPARE(outcome.exportStatus, 0);
}

void JetLiesTest::everyLieIsRefused_data()
{
    QTest::addColumn<jet::Version>("format");
    QTest::addColumn<int>("lie");
    for (qsizetype lie = 0; lie < lies().size(); ++lie)
        for (const jet::Version format : {jet::Version::Jet3, jet::Version::Jet4})
            if (format == jet::Version::Jet4 || lies()[lie].jet3)
                QTest::addRow("%s, %s", formatName(format), lies()[lie].rule) << format << int(lie);
}

void JetLiesTest::everyLieIsRefused()
{
    QFETCH(jet::Version, format);
    QFETCH(int, lie);
    File file(fixture(format), format);
    const QByteArray sound = file.bytes;
    lies()[lie].damage(file);
    QVERIFY(file.bytes != sound);
    QCOMPARE(file.bytes.size(), sound.size());

    const int error = lies()[lie].error;
    const Outcome outcome = readThroughEverything(file.bytes);
    QCOMPARE(outcome.turkish, error);
    QCOMPARE(outcome.english, error);
    QCOMPARE(outcome.exportStatus, 1);
    QVERIFY2(outcome.exportMessage.startsWith(QByteArray::number(error) + ' '), outcome.exportMessage.constData());
}

QTEST_GUILESS_MAIN(JetLiesTest)
#include "lies_test.moc"
