// Memory running out ends the program through the fatal-error path as the
// run-time error "Out of memory" (7): one message and a non-zero exit, never
// an abort. Each case runs in a child process whose address space is capped,
// with a database far larger than the child may allocate (a sparse file).

#include "platform/programfolder.h"
#include "tests/common/memorylimit.h"
#include "tests/common/sparsefile.h"
#include "tests/windows/programstate.h"
#include "windows/divetapplication.h"
#include "windows/fatalerrorpath.h"
#include "windows/form2.h"
#include "windows/programend.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

namespace {

const char ChildFlag[] = "--run-out-of-memory";
constexpr qint64 ChildHeadroom = qint64(256) << 20;
// Room to build the windows, but not for the stack of a second thread (8 MB).
constexpr qint64 NoRoomForAThread = qint64(7) << 20;
// Below the largest database the engine opens (2 GB), far above the headroom.
constexpr qint64 HugeDatabase = qint64(1900) << 20;

QString hugeDatabase(const QString &folder)
{
    return folder + QStringLiteral("/divette.mdb");
}

// Child mode: runs the program's start-up in `folder`, then for "switch"
// puts the huge database in place and chooses English from the menu.
// Prints each fatal-error message; exits with the program's status.
int runChild(int argc, char **argv)
{
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    int childArgc = 1;
    DivetApplication app(childArgc, argv);
    ProgramFolder::redirect(folder);
    FatalErrorPath::setReporter([](const FatalError &error) {
        std::printf("%s\n", qPrintable(FatalErrorPath::messageText(error)));
        std::fflush(stdout);
    });
    Q_UNUSED(argc);
    if (!limitAddressSpace(mode == QLatin1String("no thread") ? NoRoomForAThread : ChildHeadroom))
        return 100;
    if (DivetApplication::startUp() && mode == QLatin1String("switch")) {
        if (!makeSparseFile(hugeDatabase(folder), QByteArray(), HugeDatabase))
            return 101;
        chooseMenuItem(reader().MEng);
    }
    return ProgramEnd::exitStatus().value_or(0);
}

} // namespace

class OutOfMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void endsAsRunTimeError7_data();
    void endsAsRunTimeError7();
};

void OutOfMemoryTest::endsAsRunTimeError7_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("start-up applying Turkish") << "start-up";
    QTest::newRow("start-up without room for a second thread") << "no thread";
    QTest::newRow("switching to English from the menu") << "switch";
}

void OutOfMemoryTest::endsAsRunTimeError7()
{
    QFETCH(QString, mode);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (mode != QLatin1String("switch")) {
        QVERIFY(makeSparseFile(hugeDatabase(folder.path()), QByteArray(), HugeDatabase));
        QFile settings(folder.filePath(QStringLiteral("divet.dat")));
        QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(QByteArray("\x05\0Divet", 7)) == 7);
    }
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag), mode, folder.path()});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), FatalErrorPath::ExitStatus);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()),
             QStringLiteral("Run-time error '7':\n\nOut of memory\n"));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], ChildFlag) == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    OutOfMemoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "outofmemory_test.moc"
