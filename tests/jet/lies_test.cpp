// Files that tell the reader lies: each damage keeps every structure of the
// file readable and makes one cell mean something it can't, in both verse
// columns. Each must end with 3343 in both languages, through the program's
// loaders and through divet-export, in Jet 3 and in Jet 4 where the format
// can hold it. One row per rule of the reader: each row fails when that rule
// is left out. The damage is done with the writer's own knowledge of where
// things lie (jet/format).

#include "divetconfig.h"
#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "jet/format/rowoffsets.h"
#include "jet/format/text.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/fixturedatabase.h"
#include "tests/common/programfolderscope.h"
#include "textdata/databaseloader.h"

#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(jet::Version)

namespace {

// The table is defined on the page after the catalog's.
constexpr quint32 TablePage = jet::Catalog::DefinitionPage + 1;

// Verses whose memos lie on long-value pages: rows 3 and 5 take one
// long-value row each, of the same length; row 4 a chain of two.
constexpr int OneRow = 3;
constexpr int Chained = 4;
constexpr int SameLength = 5;

QString repeated(const QString &phrase, int length)
{
    return phrase.repeated(length / int(phrase.size()) + 1).left(length);
}

// The fixture with plain text in both formats.
QByteArray fixture(jet::Version format)
{
    return FixtureDatabase()
        .withFormat(format)
        .withUncompressedText()
        .withCell(OneRow, "Ayet", repeated("ayet üç ", 301))
        .withCell(OneRow, "Verse", repeated("verse three ", 302))
        .withCell(Chained, "Ayet", repeated("ayet dört ", 3001))
        .withCell(Chained, "Verse", repeated("verse four ", 3002))
        .withCell(SameLength, "Ayet", repeated("ayet beş ", 301))
        .withCell(SameLength, "Verse", repeated("verse five ", 302))
        .bytes();
}

// The file as the reader's format tables describe it.
class File {
public:
    File(QByteArray bytes, jet::Version version) : bytes(std::move(bytes)), format(jet::Format::of(version)) {}

    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    void put16(qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
    void put32(qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

    qsizetype page(quint32 number) const { return qsizetype(number) * format.pageSize; }
    qsizetype rowOffset(quint32 pageAndRow) const
    {
        return page(jet::pageOf(pageAndRow)) + format.dataPage.rowOffsets + 2 * jet::rowOf(pageAndRow);
    }
    void flagRow(quint32 pageAndRow, quint16 flags) { put16(rowOffset(pageAndRow), u16(rowOffset(pageAndRow)) | flags); }
    // Where a row's bytes start.
    qsizetype rowStart(quint32 pageAndRow) const
    {
        return page(jet::pageOf(pageAndRow)) + (u16(rowOffset(pageAndRow)) & jet::RowOffset::Mask);
    }

    // The page and row of row `row` (from 1) of the table.
    quint32 tableRow(int row) const
    {
        const TableRowSpan span = tableRowSpan(bytes, version(), row);
        const quint32 number = quint32(span.start / format.pageSize);
        for (int slot = 0;; ++slot)
            if (rowStart(jet::pageAndRow(number, quint32(slot))) == span.start)
                return jet::pageAndRow(number, quint32(slot));
    }

    // Where the cell of `column` in row `row` (from 1) of the table lies.
    qsizetype cell(int row, const QString &column) const
    {
        const TableRowSpan span = tableRowSpan(bytes, version(), row);
        const QByteArrayView stored = QByteArrayView(bytes).sliced(span.start, span.end - span.start);
        const qsizetype maskSize = (u16(page(TablePage) + format.table.columnCount) + 7) / 8;
        std::vector<int> offsets;
        if (!jet::rowoffsets::read(format, stored, stored.size() - maskSize, offsets))
            qFatal("row %d has no variable columns", row);
        return span.start + offsets[std::size_t(u16(columnEntry(column) + format.column.variableIndex))];
    }
    quint32 memoData(qsizetype cell) const { return u32(cell + jet::Memo::DataPointer); }

    // The entry of a column in the table's definition.
    qsizetype columnEntry(const QString &name) const
    {
        const jet::TableDefinitionLayout &table = format.table;
        const qsizetype definition = page(TablePage);
        const int columns = u16(definition + table.columnCount);
        const qsizetype entries = definition + table.realIndexes + u32(definition + table.realIndexCount) * table.realIndexEntrySize;
        qsizetype at = entries + qsizetype(columns) * format.column.size;
        for (int column = 0; column < columns; ++column) {
            const int length = format.columnNameLengthSize == 1 ? quint8(bytes[at]) : u16(at);
            at += format.columnNameLengthSize;
            if (jet::text::decode(version(), QByteArrayView(bytes).sliced(at, length), 1254) == name)
                return entries + qsizetype(column) * format.column.size;
            at += length;
        }
        qFatal("no column %s", qPrintable(name));
    }

    jet::Version version() const { return format.version; }

    QByteArray bytes;
    const jet::Format &format;
};

using Damage = std::function<void(File &)>;

struct Lie {
    const char *rule;
    Damage damage;
    bool jet3 = true; // the format can hold it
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

const QList<Lie> &lies()
{
    static const QList<Lie> all{
        {"memo columns marked fixed",
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"}) {
                 const qsizetype flags = file.columnEntry(column) + file.format.column.flags;
                 file.bytes[flags] = char(quint8(file.bytes[flags]) | jet::ColumnFlag::Fixed);
             }
         }},
        // The cells stay 12-byte memo cells, longer than the text column's
        // length of 0.
        {"memo columns changed to text",
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.bytes[file.columnEntry(column)] = char(jet::ColumnType::Text);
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
        // last four bytes, which lead back to itself. Read again and again,
        // it would never grow to the length the memo states.
        {"a memo chain that comes back to its first link",
         [](File &file) {
             forBothVerses(file, Chained, [](File &file, qsizetype cell) {
                 const quint32 first = file.memoData(cell);
                 const qsizetype page = file.page(jet::pageOf(first));
                 if (jet::rowOf(first) != 0 || file.u16(page + file.format.dataPage.rowCount) != 1)
                     qFatal("the chain's first link has a page of its own");
                 file.put16(file.rowOffset(first), quint16(file.format.pageSize - jet::Memo::LinkSize));
                 file.put32(page + file.format.pageSize - jet::Memo::LinkSize, first);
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
        // Row 3 says it moved to where row 2 lives.
        {"a row kept where a live row is",
         [](File &file) {
             file.put32(file.rowStart(file.tableRow(3)), file.tableRow(2));
             file.flagRow(file.tableRow(3), jet::RowOffset::Elsewhere);
         }},
        // Rows 3 and 4 both say they moved to the place of row 2, which is
        // marked as such a place; the table counts the one row less it
        // then holds.
        {"two rows kept in one place",
         [](File &file) {
             const quint32 place = file.tableRow(2);
             for (const int row : {3, 4}) {
                 file.put32(file.rowStart(file.tableRow(row)), place);
                 file.flagRow(file.tableRow(row), jet::RowOffset::Elsewhere);
             }
             file.flagRow(place, jet::RowOffset::Deleted);
             const qsizetype rowCount = file.page(TablePage) + file.format.table.rowCount;
             file.put32(rowCount, file.u32(rowCount) - 1);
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

    const Outcome outcome = readThroughEverything(file.bytes);
    QCOMPARE(outcome.turkish, 3343);
    QCOMPARE(outcome.english, 3343);
    QCOMPARE(outcome.exportStatus, 1);
    QVERIFY2(outcome.exportMessage.startsWith("3343 "), outcome.exportMessage.constData());
}

QTEST_GUILESS_MAIN(JetLiesTest)
#include "lies_test.moc"
