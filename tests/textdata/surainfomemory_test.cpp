#include "textdata/surainfofile.h"

#include "platform/programfolder.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/memorylimit.h"
#include "tests/common/programfolderscope.h"
#include "tests/common/sparsefile.h"

#include <QProcess>
#include <QtTest>
#include <cstdio>

// The information file read by a child process whose address space is
// capped: a huge file costs time to scan, but no memory.

namespace {

const QString InfoFile = QStringLiteral("sureler.dat");
const char ChildFlag[] = "--read-under-memory-limit";
constexpr qint64 ChildHeadroom = qint64(128) << 20;

// Child mode: SU on the file in `folder` with little memory to spare; prints
// the error number, the next slot, the length of the text left over and the
// records stored.
int readInChild(const char *folder)
{
    ProgramFolder::redirect(QString::fromLocal8Bit(folder));
    SuraInfoTable table;
    if (!limitAddressSpace(ChildHeadroom))
        return 2;
    const int error = fatalErrorNumber([&] { table.SU(); });
    std::printf("%d %d %lld", error, int(table.InfoNext), qlonglong(table.InfoText.size()));
    for (int slot = 1; slot < table.InfoNext; ++slot)
        std::printf(" %s", qPrintable(table.InfoRecord(slot).trimmed()));
    std::printf("\n");
    return 0;
}

} // namespace

class SuraInfoMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void hugeFileNeedsNoMoreMemory_data();
    void hugeFileNeedsNoMoreMemory();
};

void SuraInfoMemoryTest::hugeFileNeedsNoMoreMemory_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("output");
    // 600 MB, far beyond what the child may allocate; the hole reads as NUL
    // characters, the text of a record that never ends.
    QTest::newRow("two records, then a hole") << QByteArray("A<B<") << QByteArray("0 3 3000 A B");
    QTest::newRow("a hole inside the first record") << QByteArray("A") << QByteArray("0 1 3000");
}

// The file is read a piece at a time: its size costs no memory.
void SuraInfoMemoryTest::hugeFileNeedsNoMoreMemory()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, output);
    ProgramFolderScope folder;
    QVERIFY(makeSparseFile(folder.file(InfoFile), head, qint64(600) << 20));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag), folder.path()});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput().trimmed(), output);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], ChildFlag) == 0)
        return readInChild(argv[2]);
    QCoreApplication app(argc, argv);
    SuraInfoMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "surainfomemory_test.moc"
