// divet-export at the limits Linux lets a test set: output that can't be
// written, and memory capped (setrlimit, which Wine doesn't enforce) while
// a file names one row a million times.

#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "jet/write/jetwriter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/resource.h>

namespace {

const jet::Format &Jet4 = jet::Format::of(jet::Version::Jet4);
// The table is defined on the page after the catalog's.
constexpr quint32 TablePage = jet::Catalog::DefinitionPage + 1;
constexpr int MovedRowsPerPage = jet::DataPage::MaxRows;
constexpr int MovedRows = 1000000;
// Far less than a million copies of the row would take, far more than the
// file does.
constexpr rlim_t MemoryCap = rlim_t(512) << 20;

quint32 u32(const QByteArray &file, qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); }
void put16(QByteArray &file, qsizetype at, quint16 value) { qToLittleEndian(value, file.data() + at); }
void put32(QByteArray &file, qsizetype at, quint32 value) { qToLittleEndian(value, file.data() + at); }

// Table "t": a number and eight texts. Its first row takes 3.8 KB; after
// it come pages of rows that each say the row moved there, a million in
// all. The first row is marked as the place a row moved to, as Access
// marks it; the table's usage map becomes one on a map page of its own that
// names the new pages too.
QByteArray millionRowsInOnePlace()
{
    jet::write::Table table{"t", {{"n", jet::ColumnType::LongInteger}}, {}};
    for (int column = 1; column <= 8; ++column)
        table.columns.push_back({"t" + std::to_string(column), jet::ColumnType::Text});
    jet::write::Row big{std::int64_t(1)};
    for (int column = 1; column <= 8; ++column)
        big.emplace_back(std::string(240, char('a' + column)));
    table.rows.push_back(big);
    const auto written = jet::write::buildDatabase({table}, {"", 45000.0, jet::Version::Jet4});
    QByteArray file(reinterpret_cast<const char *>(written.data()), qsizetype(written.size()));

    const qsizetype pageSize = Jet4.pageSize;
    const auto pageAt = [&](quint32 page) { return qsizetype(page) * pageSize; };
    quint32 firstDataPage = 0;
    while (file[pageAt(firstDataPage)] != char(jet::PageType::Data)
           || u32(file, pageAt(firstDataPage) + jet::DataPage::Owner) != TablePage)
        ++firstDataPage;
    const qsizetype firstRowOffset = pageAt(firstDataPage) + Jet4.dataPage.rowOffsets;
    put16(file, firstRowOffset, quint16(qFromLittleEndian<quint16>(file.constData() + firstRowOffset)
                                        | jet::RowOffset::Deleted));

    const quint32 firstNewPage = quint32(file.size() / pageSize);
    const int newPages = (MovedRows + MovedRowsPerPage - 1) / MovedRowsPerPage;
    QByteArray page(pageSize, '\0');
    page[0] = char(jet::PageType::Data);
    page[1] = 1;
    put32(page, jet::DataPage::Owner, TablePage);
    put16(page, Jet4.dataPage.rowCount, MovedRowsPerPage);
    const int rowsStart = int(pageSize) - jet::PointerSize * MovedRowsPerPage;
    put16(page, jet::DataPage::FreeSpace, quint16(rowsStart - Jet4.dataPage.rowOffsets - 2 * MovedRowsPerPage));
    for (int row = 0; row < MovedRowsPerPage; ++row) {
        const int start = int(pageSize) - jet::PointerSize * (row + 1);
        put16(page, Jet4.dataPage.rowOffsets + 2 * row, quint16(start | jet::RowOffset::Elsewhere));
        put32(page, start, jet::pageAndRow(firstDataPage, 0));
    }
    file.reserve(file.size() + (newPages + 1) * pageSize);
    for (int i = 0; i < newPages; ++i)
        file += page;

    const quint32 mapPage = quint32(file.size() / pageSize);
    QByteArray map(pageSize, '\0');
    map[0] = char(jet::PageType::UsageMap);
    map[1] = 1;
    const auto markPage = [&](quint32 number) {
        const qsizetype bit = jet::UsageMap::MapPageHeader * 8 + number;
        map[bit / 8] = char(quint8(map[bit / 8]) | 1 << (bit % 8));
    };
    markPage(firstDataPage);
    for (int i = 0; i < newPages; ++i)
        markPage(firstNewPage + quint32(i));
    file += map;

    const quint32 usageMap = u32(file, pageAt(TablePage) + Jet4.table.usageMap);
    const qsizetype mapRowOffset = pageAt(jet::pageOf(usageMap)) + Jet4.dataPage.rowOffsets + 2 * jet::rowOf(usageMap);
    const auto rowStart = [&](qsizetype offsetAt) {
        return pageAt(jet::pageOf(usageMap)) + (qFromLittleEndian<quint16>(file.constData() + offsetAt) & jet::RowOffset::Mask);
    };
    const qsizetype mapRow = rowStart(mapRowOffset);
    const qsizetype mapRowEnd = jet::rowOf(usageMap) == 0 ? pageAt(jet::pageOf(usageMap)) + pageSize : rowStart(mapRowOffset - 2);
    file.replace(mapRow, mapRowEnd - mapRow, QByteArray(mapRowEnd - mapRow, '\0'));
    file[mapRow] = char(jet::UsageMap::OnMapPages);
    put32(file, mapRow + 1, mapPage);
    return file;
}

} // namespace

class ExportLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void outputThatCannotBeWritten();
    void aMillionRowsInOnePlace();

private:
    QTemporaryDir m_dir;
};

// /dev/full takes nothing: the tool says so and ends with status 1.
void ExportLimitsTest::outputThatCannotBeWritten()
{
    const QString path = qEnvironmentVariable("DIVET_SOURCE_DIR") + "/tests/jet/samples/jackcess_testV1997.mdb";
    QProcess exporter;
    exporter.setStandardOutputFile(QStringLiteral("/dev/full"));
    exporter.start(QStringLiteral(DIVET_EXPORT_TOOL), {path, "Table1"});
    QVERIFY(exporter.waitForFinished(60000));
    QCOMPARE(exporter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(exporter.exitCode(), 1);
    QCOMPARE(exporter.readAllStandardError(), QByteArray("The output could not be written.\n"));
}

// Read once where it moved, the row would be printed a million times over,
// 3.8 GB of text: the second row that names its place ends the file, at
// once and with the memory it was given.
void ExportLimitsTest::aMillionRowsInOnePlace()
{
    const QByteArray bytes = millionRowsInOnePlace();
    QVERIFY(bytes.size() > 10 << 20);
    const QString path = m_dir.filePath("million.mdb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QProcess exporter;
    exporter.setStandardOutputFile(QProcess::nullDevice());
    exporter.setChildProcessModifier([] {
        const rlimit cap{MemoryCap, MemoryCap};
        ::setrlimit(RLIMIT_AS, &cap);
    });
    exporter.start(QStringLiteral(DIVET_EXPORT_TOOL), {path, "t"});
    QVERIFY(exporter.waitForFinished(300000));
    QCOMPARE(exporter.exitStatus(), QProcess::NormalExit);
    QCOMPARE(exporter.exitCode(), 1);
    const QByteArray message = exporter.readAllStandardError();
    QVERIFY2(message.startsWith("3343 "), message.constData());
}

QTEST_GUILESS_MAIN(ExportLimitsTest)
#include "exportlimits_test.moc"
