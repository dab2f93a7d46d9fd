#include "textdata/databaseloader.h"

#include "divetconfig.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/fixturedatabase.h"
#include "tests/common/programfolderscope.h"
#include "textdata/databasefile.h"
#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"

#include <QProcess>
#include <QtTest>
#include <cstdio>

// The database file as a whole: missing, not a database, damaged, or held
// by another process.

namespace {

int loadAll(Language language)
{
    return fatalErrorNumber([language] {
        LoadVerses(language);
        LoadSuras(language);
    });
}

const char ChildFlag[] = "--load-verses-from";

// What lies at the database's path.
enum Place { File, Missing, Folder, LinkToItself };

// Child mode: load from `folder` and print the error number.
int loadInChild(const char *folder)
{
    ProgramFolder::redirect(QString::fromLocal8Bit(folder));
    std::printf("%d\n", loadAll(Language::Turkish));
    return 0;
}

} // namespace

class DatabaseFileTest : public QObject {
    Q_OBJECT

private slots:
    void fileLevelFailures_data();
    void fileLevelFailures();
    void damagedFilesFailCleanly_data();
    void damagedFilesFailCleanly();
    void fileInUseByAnotherProcess();
};

void DatabaseFileTest::fileLevelFailures_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("words"); // the description names the file, never a password
    const QString cannotOpen = QStringLiteral("Cannot open the file '%1'. You may not have permission to read it.");
    QTest::newRow("missing file") << int(Missing) << QByteArray() << 3024 << "Could not find file '%1'.";
    QTest::newRow("not a database") << int(File) << QByteArray("Fâtiha\r\n").repeated(1000) << 3343 << "%1";
    QTest::newRow("empty file") << int(File) << QByteArray("") << 3343 << "%1";
    QTest::newRow("wrong password") << int(File)
                                    << FixtureDatabase().withRowCount(1).withPassword("other").bytes() << 3031
                                    << "Not a valid password.";
    // Opened, but no file to read: refused even when running as root.
    QTest::newRow("a folder in its place") << int(Folder) << QByteArray() << 3051 << cannotOpen;
    // Not opened at all, for another reason than a missing file.
    QTest::newRow("a link to itself") << int(LinkToItself) << QByteArray() << 3051 << cannotOpen;
}

void DatabaseFileTest::fileLevelFailures()
{
    QFETCH(int, place);
    QFETCH(QByteArray, content);
    QFETCH(int, error);
    QFETCH(QString, words);
    ProgramFolderScope folder;
    const QString database = folder.file(QStringLiteral("divette.mdb"));
    if (place == File)
        folder.writeFile(QStringLiteral("divette.mdb"), content);
    if (place == Folder)
        QVERIFY(QDir().mkdir(database));
    if (place == LinkToItself)
        QVERIFY(QFile::link(database, database));
    try {
        LoadVerses(Language::Turkish);
        QFAIL("the load succeeded");
    } catch (const FatalError &e) {
        QCOMPARE(e.number(), error);
        if (words.contains(QLatin1String("%1")))
            QVERIFY2(e.description().contains(words.arg(folder.file(QStringLiteral("divette.mdb")))),
                     qPrintable(e.description()));
        else
            QCOMPARE(e.description(), words);
        QVERIFY(!e.description().contains(QString::fromUtf8(divet::config::databasePassword), Qt::CaseInsensitive));
    }
}

void DatabaseFileTest::damagedFilesFailCleanly_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = FixtureDatabase().bytes();
    for (const qsizetype length : {qsizetype(100), qsizetype(2048), qsizetype(4096), qsizetype(3 * 4096 + 17),
                                   good.size() / 2, good.size() - 4096, good.size() - 1})
        QTest::addRow("cut to %lld bytes", qlonglong(length)) << good.left(length);
    for (const int page : {1, 2, 3, 4, 5, 8, 20}) {
        QByteArray zeroed = good;
        zeroed.replace(page * 4096, 4096, QByteArray(4096, '\0'));
        QTest::addRow("page %d zeroed", page) << zeroed;
        QByteArray noise = good;
        for (int i = 0; i < 4096; i += 7)
            noise[page * 4096 + i] = char(0xA5 ^ i);
        QTest::addRow("page %d scrambled", page) << noise;
    }
}

void DatabaseFileTest::damagedFilesFailCleanly()
{
    QFETCH(QByteArray, content);
    ProgramFolderScope folder;
    folder.writeFile(QStringLiteral("divette.mdb"), content);
    // Either the load goes through or it ends in a fatal error: no crash,
    // no hang, nothing else thrown.
    for (const Language language : {Language::Turkish, Language::English})
        loadAll(language);
}

void DatabaseFileTest::fileInUseByAnotherProcess()
{
    ProgramFolderScope folder;
    const QString path = FixtureDatabase::writeConsistent(folder.path());
    const auto loadInOtherProcess = [&] {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag), folder.path()});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return -1;
        return child.readAllStandardOutput().trimmed().toInt();
    };

    LoadVerses(Language::Turkish); // a finished load leaves the file free
    {
        DatabaseFile heldHere(path);
        QCOMPARE(loadInOtherProcess(), 3045);
        try {
            DatabaseFile second(path);
            QFAIL("a second user got the file");
        } catch (const FatalError &e) {
            QCOMPARE(e.number(), 3045);
            QCOMPARE(e.description(), QStringLiteral("Could not use '%1'; file already in use.").arg(path));
        }
    }
    QCOMPARE(loadInOtherProcess(), 0);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], ChildFlag) == 0)
        return loadInChild(argv[2]);
    QCoreApplication app(argc, argv);
    DatabaseFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "databasefile_test.moc"
