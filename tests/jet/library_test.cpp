// The Jet library on its own, built and linked with nothing of the program:
// what the writer writes reads back through the reader, value for value and
// type for type, in both formats; the reader's refusals are its own errors.

#include "jet/read/readerror.h"
#include "jet/read/recordset.h"
#include "jet/write/jetwriter.h"
#include "sampletables.h"

#include <QTest>

#include <cstdint>

Q_DECLARE_METATYPE(jet::write::DatabaseOptions)

namespace {

QByteArray written(const std::vector<jet::write::Table> &tables, const jet::write::DatabaseOptions &options)
{
    const std::vector<std::uint8_t> bytes = jet::write::buildDatabase(tables, options);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// What the reader should give for what was written into a column of `type`.
jet::read::Value expected(const jet::write::CellValue &value, jet::ColumnType type)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&value)) {
        switch (type) {
        case jet::ColumnType::Integer: return std::int16_t(*whole);
        case jet::ColumnType::LongInteger: return std::int32_t(*whole);
        default: return double(*whole);
        }
    }
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    return {};
}

jet::read::ReadError::Kind refusal(const QByteArray &file, const QString &password, const QString &table)
{
    try {
        jet::read::Recordset rows(file, password, table);
    } catch (const jet::read::ReadError &error) {
        return error.kind();
    }
    QTest::qFail("the file was read", __FILE__, __LINE__);
    return {};
}

} // namespace

class JetLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void writtenReadsBack_data();
    void writtenReadsBack();
    void refusals();
};

void JetLibraryTest::writtenReadsBack_data()
{
    QTest::addColumn<jet::write::DatabaseOptions>("options");
    QTest::newRow("Jet 4") << jet::write::DatabaseOptions{.password = "gizli"};
    QTest::newRow("Jet 4, compressed") << jet::write::DatabaseOptions{.password = "gizli", .compressText = true};
    QTest::newRow("Jet 3") << jet::write::DatabaseOptions{.password = "gizli", .version = jet::Version::Jet3};
}

// Memos from empty to several pages long: in the row, on one page and
// chained.
void JetLibraryTest::writtenReadsBack()
{
    QFETCH(jet::write::DatabaseOptions, options);
    const jet::write::Table table = sample::verseTable("ayetler", 40);
    const QByteArray file = written({table}, options);

    jet::read::Recordset rows(file, QStringLiteral("gizli"), QStringLiteral("AYETLER"));
    QCOMPARE(rows.columnCount(), qsizetype(table.columns.size()));
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        QCOMPARE(rows.columnNames()[qsizetype(c)], QString::fromStdString(table.columns[c].name));
    std::size_t row = 0;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext(), ++row) {
        QVERIFY(row < table.rows.size());
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const jet::ColumnType type = rows.columnType(qsizetype(c));
            const jet::read::Value value = rows.value(qsizetype(c));
            QCOMPARE(rows.isNull(qsizetype(c)), std::holds_alternative<std::monostate>(value));
            if (value != expected(table.rows[row][c], type))
                QFAIL(qPrintable(QStringLiteral("row %1, column %2 differs").arg(row + 1).arg(c)));
        }
    }
    QCOMPARE(row, table.rows.size());
    QVERIFY(!rows.onRow());
    QCOMPARE(rows.columnIndex(QStringLiteral("VERSE")), rows.columnIndex(QStringLiteral("Verse")));
    QVERIFY(!rows.columnIndex(QStringLiteral("nothing")));
}

void JetLibraryTest::refusals()
{
    using Kind = jet::read::ReadError::Kind;
    const QByteArray file = written({sample::fixedColumnsOnly()}, {.password = "gizli"});
    QCOMPARE(refusal(file, QStringLiteral("Gizli"), QStringLiteral("sayilar")), Kind::WrongPassword);
    QCOMPARE(refusal(file, QStringLiteral("gizli"), QStringLiteral("ayetler")), Kind::TableNotFound);
    QCOMPARE(refusal(file.left(file.size() - 1), QStringLiteral("gizli"), QStringLiteral("sayilar")), Kind::Damaged);
    QCOMPARE(refusal(QByteArray(4096, 'x'), QString(), QStringLiteral("sayilar")), Kind::Damaged);
    try {
        jet::read::Recordset rows(file, QStringLiteral("gizli"), QStringLiteral("nirede"));
    } catch (const jet::read::ReadError &error) {
        QCOMPARE(error.table(), QStringLiteral("nirede"));
    }
}

QTEST_GUILESS_MAIN(JetLibraryTest)
#include "library_test.moc"
