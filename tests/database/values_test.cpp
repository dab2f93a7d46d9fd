// The program's side of the Jet reader: each kind of value as the loaders
// take it, and each of the reader's refusals as its numbered error.

#include "database/databaseerror.h"
#include "database/fieldvalue.h"

#include <QTest>

#include <cstdint>
#include <limits>

// Registers both types with the meta-type system so QTest::addColumn and QFETCH can carry them in
// data rows.
Q_DECLARE_METATYPE(jet::read::Value)
Q_DECLARE_METATYPE(FieldValue)

class DatabaseValuesTest : public QObject {
    Q_OBJECT

private slots:
    void asTheLoadersTakeIt_data();
    void asTheLoadersTakeIt();
    void bytesAreATypeMismatch();
    void refusalsAsNumberedErrors();
};

void DatabaseValuesTest::asTheLoadersTakeIt_data()
{
    using namespace jet::read;
    QTest::addColumn<Value>("value");
    QTest::addColumn<FieldValue>("taken");
    QTest::newRow("Null") << Value() << FieldValue();
    // True is taken as -1 and False as 0; every number comes out as a double.
    QTest::newRow("True") << Value(true) << FieldValue(-1.0);
    QTest::newRow("False") << Value(false) << FieldValue(0.0);
    QTest::newRow("Byte") << Value(std::uint8_t(255)) << FieldValue(255.0);
    QTest::newRow("Integer") << Value(std::int16_t(-32768)) << FieldValue(-32768.0);
    QTest::newRow("Long Integer") << Value(std::int32_t(2147483647)) << FieldValue(2147483647.0);
    QTest::newRow("Single") << Value(0.5f) << FieldValue(0.5);
    QTest::newRow("Double") << Value(-1e300) << FieldValue(-1e300);
    // Currency counts ten-thousandths, as the rows show: 35000 gives 3.5, and -1 gives -0.0001.
    QTest::newRow("Currency") << Value(Currency{35000}) << FieldValue(3.5);
    QTest::newRow("Currency below nothing") << Value(Currency{-1}) << FieldValue(-0.0001);
    // A Decimal's whole number is scaled down by its last field: 123456 with 2 gives 1234.56.
    QTest::newRow("Decimal") << Value(Decimal{false, {0, 0, 0, 123456}, 2}) << FieldValue(1234.56);
    // The 1 in the third of the four words stands for 2^32, and the sign flag makes it
    // -4294967296, beyond any 32-bit value.
    QTest::newRow("Decimal, negative, over 32 bits") << Value(Decimal{true, {0, 0, 1, 0}, 0})
                                                     << FieldValue(-4294967296.0);
    // A Date/Time goes over as its day number, with the fraction of the day kept.
    QTest::newRow("Date/Time: its day number") << Value(DateTime{29932.75}) << FieldValue(29932.75);
    QTest::newRow("Text") << Value(QStringLiteral(" Fâş ")) << FieldValue(QStringLiteral(" Fâş "));
    // Empty text is still taken as text, not as the Null of the first row.
    QTest::newRow("empty text") << Value(QString()) << FieldValue(QString());
}

void DatabaseValuesTest::asTheLoadersTakeIt()
{
    QFETCH(jet::read::Value, value);
    QFETCH(FieldValue, taken);
    QCOMPARE(fieldValue(value), taken);
}

void DatabaseValuesTest::bytesAreATypeMismatch()
{
    // Both a Guid and raw bytes are refused; each must throw FatalError with number 13 instead of
    // returning.
    for (const jet::read::Value &value : {jet::read::Value(jet::read::Guid{}),
                                          jet::read::Value(jet::read::Bytes{QByteArray("\x01\xab")})}) {
        try {
            fieldValue(value);
            // Reached only if fieldValue returned, which is itself the failure.
            QFAIL("bytes taken as a value");
        } catch (const FatalError &error) {
            QCOMPARE(error.number(), 13);
        }
    }
}

void DatabaseValuesTest::refusalsAsNumberedErrors()
{
    using Kind = jet::read::ReadError::Kind;
    // A Windows-style path; the damaged-file description quotes it whole, backslashes included.
    const QString path = QStringLiteral("C:\\divet\\divette.mdb");
    jet::read::Place place;
    place.page = 3;
    place.byte = 412;
    place.table = QStringLiteral("divet");
    place.about = QStringLiteral("Length and location");
    // A broken format rule becomes number 3343, and its details join the rule's text, the place's
    // about, table, page and byte.
    const FatalError damaged = databaseError(jet::read::ReadError(jet::read::Rule::FixedColumnsApart, place), path);
    QCOMPARE(damaged.number(), 3343);
    QCOMPARE(damaged.description(), QStringLiteral("Unrecognized database format 'C:\\divet\\divette.mdb'."));
    QCOMPARE(damaged.details(), QStringLiteral("No two fixed columns overlap in a row's fixed part: Length and location "
                                               "(table divet, page 3, byte 412)"));
    // Built without a place, a wrong password gets 3031 and empty details.
    const FatalError password = databaseError(jet::read::ReadError(Kind::WrongPassword), path);
    QCOMPARE(password.number(), 3031);
    QCOMPARE(password.description(), QStringLiteral("Not a valid password."));
    QCOMPARE(password.details(), QString());
    // A missing table gets 3078; only the quoted name in the description is checked, not the whole
    // wording.
    const FatalError table = databaseError(jet::read::ReadError(Kind::TableNotFound, QStringLiteral("ayetler")), path);
    QCOMPARE(table.number(), 3078);
    QVERIFY2(table.description().contains(QStringLiteral("'ayetler'")), qPrintable(table.description()));
}

QTEST_GUILESS_MAIN(DatabaseValuesTest)
#include "values_test.moc"
