#include "textdata/databaseloader.h"

#include "divetconfig.h"
#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/fixturedatabase.h"
#include "tests/common/programfolderscope.h"
#include "tests/pack/expectedpack.h"
#include "textdata/databasefile.h"
#include "textdata/textstore.h"

#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <cstdio>
#include <functional>

// The database file as a whole: missing, not a database, damaged, or held
// by another process.

namespace {

// Both loads of a language, the texts into `loaded` when given.
int loadAll(Language language, Texts *loaded = nullptr)
{
    return fatalErrorNumber([&] {
        Texts texts = DatabaseLoader().load(language);
        if (loaded)
            *loaded = std::move(texts);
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

// The data pack the build puts beside the program, made from quran-json, and
// the same pack made as Jet 3 for the tests.
QByteArray readPack(const QString &folder)
{
    QFile file(folder + QStringLiteral("/divette.mdb"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the build's data pack is missing: %s", qPrintable(file.fileName()));
    return file.readAll();
}

QByteArray realPack() { return readPack(qEnvironmentVariable("DIVET_PROGRAM_FOLDER")); }

// Where the two formats differ for the damage done below.
struct PackFormat {
    const char *name;
    QByteArray pack;
    int pageSize;
    int rowCountOffset; // of a data page
};

// The data page nearest to the middle of a file whose header names
// `owner`: "LVAL" for a long-value page, the definition page of a table
// for its rows.
int middleDataPage(const QByteArray &file, int pageSize, const std::function<bool(const QByteArray &)> &owner)
{
    const int pages = int(file.size() / pageSize);
    for (int offset = 0; offset < pages / 2; ++offset)
        for (const int page : {pages / 2 + offset, pages / 2 - offset})
            if (file[qsizetype(page) * pageSize] == '\x01' && owner(file.mid(qsizetype(page) * pageSize + 4, 4)))
                return page;
    return -1;
}

bool isLongValuePage(const QByteArray &owner) { return owner == "LVAL"; }
// The pack's one table besides the catalog (defined on page 2).
bool isRowPage(const QByteArray &owner) { return owner != "LVAL" && owner != QByteArray("\x02\0\0\0", 4); }

} // namespace

class DatabaseFileTest : public QObject {
    Q_OBJECT

private slots:
    void fileLevelFailures_data();
    void fileLevelFailures();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void fileInUseByAnotherProcess();
    void realPackReadsWhole();
    void damagedRealPack_data();
    void damagedRealPack();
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
#ifdef Q_OS_UNIX // QFile::link makes a shortcut on Windows, no symbolic link
    // Not opened at all, for another reason than a missing file.
    QTest::newRow("a link to itself") << int(LinkToItself) << QByteArray() << 3051 << cannotOpen;
#endif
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
        Texts texts;
        DatabaseLoader().LoadVerses(Language::Turkish, texts);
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

void DatabaseFileTest::damagedFilesAreRefused_data()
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
    // libmdb passes over a row it can't split into cells, and the table ends
    // a row short of its definition's count.
    QTest::newRow("a row that claims 65535 columns") << FixtureDatabase().withRowClaimingColumns(3, 65535).bytes();
}

void DatabaseFileTest::damagedFilesAreRefused()
{
    QFETCH(QByteArray, content);
    ProgramFolderScope folder;
    folder.writeFile(QStringLiteral("divette.mdb"), content);
    // A cut or overwritten file is never read as a good one, nor as a table
    // that merely has too few rows: it is not a database any more.
    for (const Language language : {Language::Turkish, Language::English})
        QCOMPARE(loadAll(language), 3343);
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

    QCOMPARE(loadAll(Language::Turkish), 0); // a finished load leaves the file free
    {
        LargeBuffer memory;
        DatabaseFile heldHere(path, memory);
        QCOMPARE(loadInOtherProcess(), 3045);
        try {
            LargeBuffer otherMemory;
            DatabaseFile second(path, otherMemory);
            QFAIL("a second user got the file");
        } catch (const FatalError &e) {
            QCOMPARE(e.number(), 3045);
            QCOMPARE(e.description(), QStringLiteral("Could not use '%1'; file already in use.").arg(path));
        }
    }
    QCOMPARE(loadInOtherProcess(), 0);
}

// Every verse of the real pack comes back exactly as quran-json has it, in
// both languages: nothing cut, nothing left empty.
void DatabaseFileTest::realPackReadsWhole()
{
    const ExpectedPack expected = readExpectedPack(sourcePackageFolder());
    QVERIFY2(expected.error.isEmpty(), qPrintable(expected.error));
    ProgramFolderScope folder;
    folder.writeFile(QStringLiteral("divette.mdb"), realPack());
    for (const Language language : {Language::Turkish, Language::English}) {
        Texts loaded;
        QCOMPARE(loadAll(language, &loaded), 0);
        const QStringList &texts = language == Language::Turkish ? expected.firstTexts : expected.secondTexts;
        for (int verse = 1; verse <= 6236; ++verse)
            QCOMPARE(loaded.VerseText(verse), texts[verse - 1]);
    }
}

void DatabaseFileTest::damagedRealPack_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("errors"); // Turkish, then English
    const QList<int> unrecognized{3343, 3343};
    const PackFormat formats[] = {{"Jet 4", realPack(), 4096, 12},
                                  {"Jet 3", readPack(QStringLiteral(DIVET_JET3_PACK_FOLDER)), 2048, 8}};
    // (The Jet 3 pack ends in a long-value page of Turkish verses only, which
    // an English load never meets.)
    QTest::newRow("Jet 4, last page cut off") << formats[0].pack.left(formats[0].pack.size() - 4096) << unrecognized;
    // One byte changed puts the variable offsets of sura 22's row out of
    // order, its second text starting after its third (as 6, 76, 60, 72,
    // 84): no column of that row can be trusted, not only the one changed.
    // Read from the end, the row holds its null mask (one byte), the count
    // of its variable columns and their starts from the first on.
    QByteArray offsetsOutOfOrder = formats[0].pack;
    const qsizetype rowEnd = tableRowSpan(offsetsOutOfOrder, jet::Version::Jet4, 22).end;
    auto *varStarts = reinterpret_cast<uchar *>(offsetsOutOfOrder.data()) + rowEnd - 1 - 4;
    const auto varStart = [&](int column) { return varStarts - 2 * column; };
    qToLittleEndian<quint16>(qFromLittleEndian<quint16>(varStart(2)) + 16, varStart(1));
    QTest::newRow("Jet 4, variable offsets of a row out of order") << offsetsOutOfOrder << unrecognized;
    // The version byte reads 0 in a Jet 3 file and 1 in a Jet 4 file: a file
    // that claims the other version is no database of it.
    for (const auto &[name, pack, pageSize, rowCountOffset] : formats) {
        QByteArray otherVersion = pack;
        otherVersion[0x14] = char(pageSize == 2048 ? 1 : 0);
        QTest::addRow("%s, version byte of the other version", name) << otherVersion << unrecognized;
    }
    for (const auto &[name, pack, pageSize, rowCountOffset] : formats) {
        for (const qsizetype cut :
             {qsizetype(1) << 20, qsizetype(2) << 20, pack.size() * 3 / 4, pack.size() - 4 * pageSize})
            QTest::addRow("%s, cut at %lld bytes", name, qlonglong(cut)) << pack.left(cut) << unrecognized;
        const int page = middleDataPage(pack, pageSize, isLongValuePage);
        QVERIFY(page > 0);
        QByteArray zeroed = pack;
        zeroed.replace(qsizetype(page) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        QTest::addRow("%s, long-value page %d zeroed", name, page) << zeroed << unrecognized;
        QByteArray unlinked = pack;
        unlinked.replace(qsizetype(page) * pageSize + rowCountOffset, 2, QByteArray(2, '\0'));
        QTest::addRow("%s, long-value page %d without rows", name, page) << unlinked << unrecognized;
        // libmdb passes over a page of the table that isn't one, and the table
        // ends short of the rows its definition counts.
        const int rowPage = middleDataPage(pack, pageSize, isRowPage);
        QVERIFY(rowPage > 0);
        QByteArray rowsLost = pack;
        rowsLost.replace(qsizetype(rowPage) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        QTest::addRow("%s, page %d of the table zeroed", name, rowPage) << rowsLost << unrecognized;
        QTest::addRow("%s, cut within page %d of the table", name, rowPage)
            << pack.left(qsizetype(rowPage) * pageSize + 1000) << unrecognized;
    }
}

// A damaged pack never reads as a good one: the load that meets the damage
// ends as an unrecognized format.
void DatabaseFileTest::damagedRealPack()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, errors);
    ProgramFolderScope folder;
    folder.writeFile(QStringLiteral("divette.mdb"), content);
    QList<int> found;
    for (const Language language : {Language::Turkish, Language::English})
        found << loadAll(language);
    QCOMPARE(found, errors);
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
