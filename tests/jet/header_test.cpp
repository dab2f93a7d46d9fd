#include "jet/read/header.h"

#include "codepage/codepage.h"
#include "jet/write/jetwriter.h"

#include <QtTest>

// The database header as the writer writes it and the reader reads it: the
// version, the code page and the password, hidden by RC4 and (Jet 4) the
// creation date; and against a Jet 3 header hidden by hand.

Q_DECLARE_METATYPE(jet::Version)

namespace {

QByteArray database(const jet::write::DatabaseOptions &options)
{
    jet::write::Table table{"t", {{"c", jet::ColumnType::Integer}}, {{std::int64_t(1)}}};
    const auto bytes = jet::write::buildDatabase({table}, options);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// A Jet 3 header page with `password` (code page bytes) stored under the
// engine's fixed key stream for the password bytes at 0x42.
QByteArray jet3Header(const QByteArray &password)
{
    static const quint8 keyStream[14] = {0x86, 0xfb, 0xec, 0x37, 0x5d, 0x44, 0x9c,
                                         0xfa, 0xc6, 0x5e, 0x28, 0xe6, 0x13, 0xb6};
    QByteArray page(2048, '\0');
    page.replace(0, 20, QByteArray("\0\x01\0\0Standard Jet DB\0", 20));
    for (int i = 0; i < 14; ++i)
        page[0x42 + i] = char((i < password.size() ? quint8(password[i]) : 0) ^ keyStream[i]);
    return page;
}

} // namespace

class JetHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void passwordReadsBack_data();
    void passwordReadsBack();
    void jet3Password();
    void recognisesOnlyJet3AndJet4_data();
    void recognisesOnlyJet3AndJet4();
};

void JetHeaderTest::passwordReadsBack_data()
{
    QTest::addColumn<jet::Version>("version");
    QTest::addColumn<QString>("password");
    QTest::addColumn<double>("creationDate");
    QTest::addColumn<int>("codePage"); // of Jet 3 text
    for (const jet::Version version : {jet::Version::Jet4, jet::Version::Jet3}) {
        const char *name = version == jet::Version::Jet3 ? "Jet 3" : "Jet 4";
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", name, what) << version;
        };
        row("no password") << QString() << 45000.0 << 1254;
        row("plain") << QStringLiteral("brisk") << 45000.0 << 1254;
        row("Turkish letters, time of day") << QStringLiteral("Şifre ğüıİ") << 39448.75 << 1254;
        row("twenty characters") << QStringLiteral("abcdefghijklmnopqrsş") << 36526.0 << 1254;
        row("date zero") << QStringLiteral("brisk") << 0.0 << 1254;
        row("date that fills all four mask bytes") << QStringLiteral("brisk") << double(0x01020304) << 1254;
    }
    const jet::Version jet3 = jet::Version::Jet3;
    QTest::newRow("Jet 3, Windows Western") << jet3 << QString::fromUtf8("BrÝsk") << 45000.0 << 1252;
    QTest::newRow("Jet 3, Windows Cyrillic") << jet3 << QString::fromUtf8("Бриск") << 45000.0 << 1251;
}

void JetHeaderTest::passwordReadsBack()
{
    QFETCH(jet::Version, version);
    QFETCH(QString, password);
    QFETCH(double, creationDate);
    QFETCH(int, codePage);
    jet::write::DatabaseOptions options{password.toStdString(), creationDate, version};
    options.jet3CodePage = codePage;
    const QByteArray file = database(options);

    QCOMPARE(jet::read::headerVersion(file), std::optional(version));
    if (version == jet::Version::Jet3)
        QCOMPARE(jet::read::headerCodePage(file), codePage);
    QCOMPARE(jet::read::headerPassword(file, version), password);
    // The password is never in the file as plain text; the readers test has
    // mdb-reader decode the same cases.
    if (!password.isEmpty()) {
        const QByteArray plain = version == jet::Version::Jet3
            ? CodePage::encode(codePage, password).value()
            : QByteArray(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
        QVERIFY(!file.contains(plain));
    }
}

// A header whose code page field holds no Windows code page (the bytes at
// 0x3C are left unmasked here): its password reads as Windows Western.
void JetHeaderTest::jet3Password()
{
    const QByteArray header = jet3Header("Br\xDDsk");
    QCOMPARE(jet::read::headerVersion(header), std::optional(jet::Version::Jet3));
    QCOMPARE(jet::read::headerPassword(header, jet::Version::Jet3), QString::fromUtf8("BrÝsk"));
    QCOMPARE(jet::read::headerPassword(jet3Header(""), jet::Version::Jet3), QString());
}

void JetHeaderTest::recognisesOnlyJet3AndJet4_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("recognised");
    const QByteArray jet4 = database({"x", 45000.0});
    QByteArray later = jet4;
    later[0x14] = 0x02;
    QByteArray otherEngine = jet4;
    otherEngine.replace(4, 15, "Standard ACE DB");
    QTest::newRow("Jet 4") << jet4 << true;
    QTest::newRow("Jet 3") << jet3Header("x") << true;
    QTest::newRow("later version") << later << false;
    QTest::newRow("other engine name") << otherEngine << false;
    QTest::newRow("Jet 4 cut inside its first page") << jet4.left(3000) << false;
    QTest::newRow("text") << QByteArray("Standard Jet DB").repeated(200) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void JetHeaderTest::recognisesOnlyJet3AndJet4()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, recognised);
    QCOMPARE(jet::read::headerVersion(file).has_value(), recognised);
}

QTEST_GUILESS_MAIN(JetHeaderTest)
#include "header_test.moc"
