#include "database/databasetable.h"

#include "divetconfig.h"
#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "jet/write/jetwriter.h"
#include "tests/common/fatalerrornumber.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>
#include <functional>

// The reader against files damaged in one place each, and the rows a scan
// passes over or finds elsewhere. The files come from the Jet writer; the
// damage is done with the writer's own knowledge of where things lie.

namespace {

const jet::Format &Jet4 = jet::Format::of(jet::Version::Jet4);
const QString Password = QStringLiteral("brisk");
// The table is defined on the page after the catalog's.
constexpr quint32 TablePage = jet::Catalog::DefinitionPage + 1;
constexpr int MemoRows = 60;

// Table "t": a name and a memo per row. Row 1's memo fills a long-value row
// of 2,000 bytes, row 2's stays in the row, the others take 200 bytes each
// on long-value pages.
QByteArray memoDatabase()
{
    jet::write::Table table{"t", {{"name", jet::ColumnType::Text}, {"memo", jet::ColumnType::Memo}}, {}};
    for (int row = 1; row <= MemoRows; ++row) {
        const std::string memo = row == 1 ? std::string(1000, 'L') : row == 2 ? "short memo" : std::string(100, 'm');
        table.rows.push_back({std::string("r").append(std::to_string(row)), memo});
    }
    const auto bytes = jet::write::buildDatabase({table}, {Password.toStdString(), 45000.0, jet::Version::Jet4});
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

quint16 u16(const QByteArray &file, qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); }
quint32 u32(const QByteArray &file, qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); }
void put16(QByteArray &file, qsizetype at, quint16 value) { qToLittleEndian(value, file.data() + at); }
void put32(QByteArray &file, qsizetype at, quint32 value) { qToLittleEndian(value, file.data() + at); }

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Where the memo cell with this length and kind word lies.
qsizetype memoCell(const QByteArray &file, quint32 length, quint32 kind)
{
    const qsizetype at = file.indexOf(le32(length | kind));
    if (at < 0)
        qFatal("no memo cell of %u bytes", length);
    return at;
}

constexpr quint32 OnePage = 0x40000000;
constexpr quint32 InRow = 0x80000000;

qsizetype rowOffsetEntry(quint32 page, int row)
{
    return qsizetype(page) * 4096 + qsizetype(Jet4.dataPage.rowOffsets) + 2 * row;
}

// The first data page of the table.
quint32 firstDataPage(const QByteArray &file)
{
    for (quint32 page = TablePage + 1; page < file.size() / 4096; ++page)
        if (file[qsizetype(page) * 4096] == '\x01' && u32(file, qsizetype(page) * 4096 + 4) == TablePage)
            return page;
    qFatal("no data page");
}

// Reads every cell of every row, as divet-export does; the names read.
int readAll(const QByteArray &file, QStringList *names = nullptr)
{
    return fatalErrorNumber([&] {
        DatabaseTable rows(file, QStringLiteral("t.mdb"), Password, QStringLiteral("t"));
        for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
            rows.value(QStringLiteral("memo"));
            if (names)
                *names << std::get<QString>(rows.value(QStringLiteral("name")));
        }
    });
}

using Damage = std::function<QByteArray(QByteArray)>;

} // namespace

Q_DECLARE_METATYPE(Damage)

class JetReaderTest : public QObject {
    Q_OBJECT

private slots:
    void undamagedReadsWhole();
    void damage_data();
    void damage();
    void deletedRowsAndRowsKeptElsewhere();
    void readingAgainAfterARewind();
};

void JetReaderTest::undamagedReadsWhole()
{
    QStringList names;
    QCOMPARE(readAll(memoDatabase(), &names), 0);
    QCOMPARE(names.size(), MemoRows);
    QCOMPARE(names.last(), QStringLiteral("r60"));
}

void JetReaderTest::damage_data()
{
    QTest::addColumn<Damage>("damage");

    QTest::newRow("an in-row memo shorter than its stated length") << Damage([](QByteArray file) {
        put32(file, memoCell(file, 20, InRow), 21 | InRow);
        return file;
    });
    // Past the page's offsets lies what would be the offset of one row more,
    // of a row that fills the free space; the memo is stated to be just
    // that long.
    QTest::newRow("a long-value row number equal to the page's row count") << Damage([](QByteArray file) {
        const qsizetype cell = memoCell(file, 2000, OnePage);
        const quint32 page = u32(file, cell + 4) >> 8;
        const int rows = u16(file, qsizetype(page) * 4096 + qsizetype(Jet4.dataPage.rowCount));
        const int freeStart = int(Jet4.dataPage.rowOffsets) + 2 * rows + 2;
        const int freeEnd = u16(file, rowOffsetEntry(page, rows - 1)) & 0x1FFF;
        if (freeEnd <= freeStart)
            qFatal("the long-value page has no free space");
        put16(file, rowOffsetEntry(page, rows), quint16(freeStart));
        put32(file, cell, quint32(freeEnd - freeStart) | OnePage);
        put32(file, cell + 4, page << 8 | quint32(rows));
        return file;
    });
    // The last row of the long-value page of row 1's memo starts inside the
    // header, so that it runs from there to where the row before it starts;
    // the memos that name it are stated to be just that long.
    QTest::newRow("a row offset inside the page's own header") << Damage([](QByteArray file) {
        const quint32 page = u32(file, memoCell(file, 2000, OnePage) + 4) >> 8;
        const int last = u16(file, qsizetype(page) * 4096 + qsizetype(Jet4.dataPage.rowCount)) - 1;
        const int end = last == 0 ? 4096 : u16(file, rowOffsetEntry(page, last - 1)) & 0x1FFF;
        put16(file, rowOffsetEntry(page, last), 2);
        const QByteArray lastRow = le32(page << 8 | quint32(last));
        const QByteArray cell = le32(quint32(end - 2) | OnePage) + lastRow + QByteArray(4, '\0');
        for (qsizetype at = 4; (at = file.indexOf(lastRow, at)) >= 0; at += 4)
            if ((u32(file, at - 4) & 0xC0000000) == OnePage)
                file.replace(at - 4, 12, cell);
        file.replace(memoCell(file, 2000, OnePage), 12, cell);
        return file;
    });
    // Every memo names the 2,000 bytes of row 1: each alone is readable,
    // but a long-value row belongs to one memo, and all of them together
    // would be more than the file holds.
    QTest::newRow("memos longer than what is left of the file") << Damage([](QByteArray file) {
        const QByteArray longCell = file.mid(memoCell(file, 2000, OnePage), 12);
        for (qsizetype at; (at = file.indexOf(le32(200 | OnePage))) >= 0;)
            file.replace(at, 12, longCell);
        return file;
    });
    // The bytes beyond the end are there in memory, as the rest of the
    // page: only the file's length says they aren't to be read.
    QTest::newRow("a page cut a few bytes into the file's last page") << Damage([](QByteArray file) {
        static QByteArray whole;
        whole = file;
        return QByteArray::fromRawData(whole.constData(), whole.size() - 4096 + 10);
    });
}

void JetReaderTest::damage()
{
    QFETCH(Damage, damage);
    QCOMPARE(readAll(damage(memoDatabase())), 3343);
}

// Row 2 is deleted where it was written and kept elsewhere for row 3: the
// scan passes over the deleted row, and reads row 3 where it lives now. The
// table counts one row less.
void JetReaderTest::deletedRowsAndRowsKeptElsewhere()
{
    const QByteArray original = memoDatabase();
    const quint32 page = firstDataPage(original);
    const qsizetype rowCount = qsizetype(TablePage) * 4096 + qsizetype(Jet4.table.rowCount);
    // Rows 1, 2, 3 of the table are rows 0, 1, 2 of its first page.
    const auto flag = [&](QByteArray &file, int row, quint16 flag) {
        put16(file, rowOffsetEntry(page, row), u16(file, rowOffsetEntry(page, row)) | flag);
    };

    QByteArray deleted = original;
    flag(deleted, 1, 0x8000);
    put32(deleted, rowCount, MemoRows - 1);
    QStringList names;
    QCOMPARE(readAll(deleted, &names), 0);
    QCOMPARE(names.mid(0, 3), QStringList({"r1", "r3", "r4"}));

    QByteArray moved = deleted;
    put32(moved, qsizetype(page) * 4096 + (u16(moved, rowOffsetEntry(page, 2)) & 0x1FFF), page << 8 | 1);
    flag(moved, 2, 0x4000);
    names.clear();
    QCOMPARE(readAll(moved, &names), 0);
    QCOMPARE(names.mid(0, 3), QStringList({"r1", "r2", "r4"}));
    QCOMPARE(names.size(), MemoRows - 1);
}

// All verses of both languages are most of the data pack: read twice
// through one recordset, they are more than the file holds.
void JetReaderTest::readingAgainAfterARewind()
{
    QFile pack(qEnvironmentVariable("DIVET_PROGRAM_FOLDER") + QStringLiteral("/divette.mdb"));
    QVERIFY2(pack.open(QIODevice::ReadOnly), "the build has made no data pack");
    const QByteArray bytes = pack.readAll();
    const int error = fatalErrorNumber([&] {
        DatabaseTable rows(bytes, pack.fileName(), QString::fromUtf8(divet::config::databasePassword), QStringLiteral("divet"));
        for (int pass = 0; pass < 2; ++pass) {
            int count = 0;
            for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext(), ++count) {
                rows.value(QStringLiteral("Ayet"));
                rows.value(QStringLiteral("Verse"));
            }
            QCOMPARE(count, 6236);
        }
    });
    QCOMPARE(error, 0);
}

QTEST_GUILESS_MAIN(JetReaderTest)
#include "reader_test.moc"
