#include "textdata/surainfofile.h"

#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/programfolderscope.h"

#include <QtTest>

using Records = QMap<int, QString>; // slot -> text before the padding

namespace {
const QString InfoFile = QStringLiteral("sureler.dat");
enum Unreadable { Missing, Empty, Folder, DanglingLink };

QString padded(const QString &text)
{
    return text + QString(SuraInfoTable::RecordLength - text.size(), QLatin1Char(' '));
}

QByteArray numberedRecords(int count)
{
    QByteArray bytes;
    for (int k = 1; k <= count; ++k)
        bytes += "r" + QByteArray::number(k) + "\r\n<";
    return bytes;
}

int runSU(SuraInfoTable &table)
{
    return fatalErrorNumber([&] { table.SU(); });
}
} // namespace

class SuraInfoFileTest : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void unreadFileIsFatal_data();
    void unreadFileIsFatal();
    void slotsBeyondTheFileKeepTheirText();
};

void SuraInfoFileTest::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("infoNext");
    QTest::addColumn<QString>("leftOver");
    QTest::addColumn<int>("error");

    const QString x3000(3000, QLatin1Char('x'));
    QTest::newRow("A<B<C") << QByteArray("A<B<C") << Records{{1, "A"}, {2, "B"}} << 3 << "C" << 0;
    QTest::newRow("line break inside") << QByteArray("AB\r\nCD<") << Records{{1, "ABCD"}} << 2 << "" << 0;
    QTest::newRow("lone CR and LF join words")
        << QByteArray("a\rb\nc<") << Records{{1, "abc"}} << 2 << "" << 0;
    QTest::newRow("two <") << QByteArray("<<") << Records{{1, ""}, {2, ""}} << 3 << "" << 0;
    QTest::newRow("single <") << QByteArray("<") << Records{{1, ""}} << 2 << "" << 0;
    QTest::newRow("only line breaks after the last <")
        << QByteArray("A<\r\n\r\n") << Records{{1, "A"}} << 2 << "" << 0;
    QTest::newRow("spaces and tabs belong to the record")
        << QByteArray(" a\tb <") << Records{{1, " a\tb "}} << 2 << "" << 0;
    QTest::newRow("3001 characters")
        << QByteArray(3000, 'x') + "y<" << Records{{1, x3000}} << 2 << "" << 0;
    QTest::newRow("line breaks don't count towards 3000")
        << QByteArray(2999, 'x') + "\r\nyz<" << Records{{1, x3000.left(2999) + "y"}} << 2 << "" << 0;
    QTest::newRow("code page 1254")
        << QByteArray("\xDE\xFD\xF0<") << Records{{1, QString::fromUtf8("Şığ")}} << 2 << "" << 0;
    QTest::newRow("exactly 120 records")
        << numberedRecords(120) << Records{{1, "r1"}, {120, "r120"}} << 121 << "" << 0;
    QTest::newRow("121st record")
        << numberedRecords(121) << Records{{1, "r1"}, {120, "r120"}} << 121 << "r121" << 9;
}

void SuraInfoFileTest::read()
{
    QFETCH(QByteArray, content);
    QFETCH(Records, records);
    QFETCH(int, infoNext);
    QFETCH(QString, leftOver);
    QFETCH(int, error);

    ProgramFolderScope folder;
    folder.writeFile(InfoFile, content);
    SuraInfoTable table;
    QCOMPARE(runSU(table), error);
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        QCOMPARE(table.InfoRecord(it.key()), padded(it.value()));
    QCOMPARE(int(table.InfoNext), infoNext);
    QCOMPARE(table.InfoText, leftOver);
}

void SuraInfoFileTest::unreadFileIsFatal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("missing file") << int(Missing) << 53;
    QTest::newRow("empty file") << int(Empty) << 62;
    QTest::newRow("a folder in its place") << int(Folder) << 75;
#ifdef Q_OS_UNIX // QFile::link makes a shortcut on Windows, no symbolic link
    QTest::newRow("a link to nothing") << int(DanglingLink) << 53;
#endif
}

void SuraInfoFileTest::unreadFileIsFatal()
{
    QFETCH(int, kind);
    QFETCH(int, error);
    ProgramFolderScope folder;
    if (kind == Empty)
        folder.writeFile(InfoFile, QByteArray());
    if (kind == Folder)
        QVERIFY(QDir(folder.path()).mkdir(InfoFile));
    if (kind == DanglingLink)
        QVERIFY(QFile::link(folder.file(QStringLiteral("gone.dat")), folder.file(InfoFile)));
    SuraInfoTable table;
    try {
        table.SU();
        QFAIL("the file was read");
    } catch (const FatalError &e) {
        QCOMPARE(e.number(), error);
        // A missing or unreadable file is named; the empty one is found.
        if (error != 62)
            QVERIFY2(e.description().endsWith(folder.file(InfoFile)), qPrintable(e.description()));
    }
    QCOMPARE(table.InfoRecord(1), QString(SuraInfoTable::RecordLength, QChar(0)));
}

void SuraInfoFileTest::slotsBeyondTheFileKeepTheirText()
{
    ProgramFolderScope folder;
    SuraInfoTable table;
    QCOMPARE(table.InfoRecord(0), QString(SuraInfoTable::RecordLength, QChar(0)));
    folder.writeFile(InfoFile, "a<b<c<");
    QCOMPARE(runSU(table), 0);
    folder.writeFile(InfoFile, "X<");
    QCOMPARE(runSU(table), 0);
    QCOMPARE(table.InfoRecord(1), padded("X"));
    QCOMPARE(table.InfoRecord(2), padded("b"));
    QCOMPARE(table.InfoRecord(3), padded("c"));
    QCOMPARE(table.InfoRecord(4), QString(SuraInfoTable::RecordLength, QChar(0)));
    QCOMPARE(table.InfoRecord(0), QString(SuraInfoTable::RecordLength, QChar(0)));
    QCOMPARE(int(table.InfoNext), 2);
}

QTEST_GUILESS_MAIN(SuraInfoFileTest)
#include "surainfofile_test.moc"
