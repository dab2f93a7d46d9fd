/*
 * Tests DatabaseLoader's two loads, verses and suras, each in Turkish or English, against
 * divette.mdb files built by FixtureDatabase in a temporary program folder. Each test starts from
 * a fresh loader and an empty Texts set up by init. load runs one of the two loads and turns a
 * FatalError into its number, with 0 for a load that finished. The tests then check that number,
 * the row the loader reached (loadRow) and the texts filled in. snapshot and apply compare whole
 * tables, and the last tests check TextsLoading, which gives the same texts ahead of time or in
 * place.
 */
#include "textdata/databaseloader.h"

#include "divetconfig.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/fixturedatabase.h"
#include "tests/common/programfolderscope.h"
#include "textdata/textsloading.h"
#include "textdata/textstore.h"

#include <QtTest>

#include <memory>

// These let QTest columns and QFETCH carry fixtures, languages and formats as row data.
Q_DECLARE_METATYPE(FixtureDatabase)
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(jet::Version)

namespace {

// Which of the loader's two loads a data row runs.
enum class Loader { Verses, Suras };

// The loader of a test and the texts its loads fill, fresh for each test.
std::unique_ptr<DatabaseLoader> databaseLoader;
// Both are reset by init before each test row, so load and snapshot must not run before init.
std::unique_ptr<Texts> texts;

// Returns the number of the FatalError the chosen load raises into the shared texts, or 0 if it
// finishes. The lambda copies `which` and `language` but reads the two globals only when it runs.
int load(Loader which, Language language)
{
    return fatalErrorNumber([=] {
        which == Loader::Verses ? databaseLoader->LoadVerses(language, *texts) : databaseLoader->LoadSuras(language, *texts);
    });
}

// The defaulted == compares all four lists element by element, so two snapshots match only when
// every slot holds the same value.
struct Tables {
    QStringList verses, names;
    QList<int> counts, firsts;
    bool operator==(const Tables &) const = default;
};

// Reads one slot beyond each end of the ranges a load fills (verses 0 and 6237; sura slots 0, 115
// and 116), so a write outside those ranges would also make two snapshots differ.
Tables snapshot()
{
    const Texts &store = *texts;
    Tables tables;
    for (int i = 0; i <= 6237; ++i)
        tables.verses << store.VerseText(i);
    for (int i = 0; i <= 116; ++i) {
        tables.names << store.SuraName(i);
        tables.counts << store.SuraCount(i);
        tables.firsts << store.SuraFirst(i);
    }
    return tables;
}

// What applying a language does: the texts loaded afresh, both loaders.
void apply(Language language)
{
    *texts = databaseLoader->load(language);
}

} // namespace

class DatabaseLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void loadsEveryRowInOrder_data();
    void loadsEveryRowInOrder();
    void switchingBackGivesTheFirstTables();
    void textIsStoredUnchanged_data();
    void textIsStoredUnchanged();
    void jet3TextInTheRecordedCodePage_data();
    void jet3TextInTheRecordedCodePage();
    void numbersBecome16Bits_data();
    void numbersBecome16Bits();
    void failures_data();
    void failures();
    void rowStoringFewerColumns_data();
    void rowStoringFewerColumns();
    void suraLoadReadsTheFileAsItIsThen_data();
    void suraLoadReadsTheFileAsItIsThen();
    void textsLoadedAheadOrInPlace_data();
    void textsLoadedAheadOrInPlace();
    void aheadLoadFailsWhenTaken_data();
    void aheadLoadFailsWhenTaken();
    void inPlaceLoadReadsTheFileWhenTaken();
};

// QtTest calls init before each test function and each of its data rows, so no loadRow value or
// table content carries over from an earlier row.
void DatabaseLoaderTest::init()
{
    databaseLoader = std::make_unique<DatabaseLoader>();
    texts = std::make_unique<Texts>();
}

void DatabaseLoaderTest::loadsEveryRowInOrder_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Turkish") << Language::Turkish;
    QTest::newRow("English") << Language::English;
}

// The loader's own two calls fill the texts in place, and the slots given sentinel values show how
// far each range reaches. loadRow ends one past the last row read: 6237 after the 6236 verse rows,
// 115 after the 114 sura rows.
void DatabaseLoaderTest::loadsEveryRowInOrder()
{
    QFETCH(Language, language);
    const bool turkish = language == Language::Turkish;
    ProgramFolderScope folder;
    const QString path = FixtureDatabase::writeConsistent(folder.path());
    const QByteArray before = folder.readFile(QStringLiteral("divette.mdb"));
    Texts &store = *texts;
    // Slots outside the loaded range are left alone.
    store.VerseText.set(0, QStringLiteral("untouched"));
    store.VerseText.set(6237, QStringLiteral("untouched"));
    store.SuraName(115) = QStringLiteral("untouched");
    // SuraFirst is filled from slot 0 and SuraCount from slot 1, so these two sentinels sit just
    // outside each range.
    store.SuraFirst(114) = 99;
    store.SuraCount(0) = 98;

    databaseLoader->LoadVerses(language, store);
    QCOMPARE(databaseLoader->loadRow(), 6237);
    databaseLoader->LoadSuras(language, store);
    QCOMPARE(databaseLoader->loadRow(), 115);

    for (int verse = 1; verse <= 6236; ++verse)
        QCOMPARE(store.VerseText(verse), turkish ? FixtureDatabase::turkishVerseText(verse)
                                                 : FixtureDatabase::englishVerseText(verse));
    for (int sura = 1; sura <= 114; ++sura) {
        QCOMPARE(store.SuraName(sura), turkish ? FixtureDatabase::turkishName(sura) : FixtureDatabase::englishName(sura));
        QCOMPARE(int(store.SuraCount(sura)), FixtureDatabase::verseCounts()[sura - 1]);
        // SuraFirst is indexed by sura minus one, while names and counts use the sura number
        // itself.
        QCOMPARE(int(store.SuraFirst(sura - 1)), FixtureDatabase::firstVerse(sura));
    }
    QCOMPARE(int(store.SuraFirst(0)), 1);
    // The first verse of the last sura: 6231 to 6236 makes its 6 verses.
    QCOMPARE(int(store.SuraFirst(113)), 6231);
    QCOMPARE(store.VerseText(0), QStringLiteral("untouched"));
    QCOMPARE(store.VerseText(6237), QStringLiteral("untouched"));
    QCOMPARE(store.SuraName(115), QStringLiteral("untouched"));
    QCOMPARE(int(store.SuraFirst(114)), 99);
    QCOMPARE(int(store.SuraCount(0)), 98);
    // The file's bytes are compared before and after, which shows that neither load writes to the
    // file.
    QCOMPARE(folder.readFile(QStringLiteral("divette.mdb")), before); // never written

    // Both loads into empty tables: the same slots, all others empty or 0,
    // and the texts know their language.
    const Texts loaded = DatabaseLoader().load(language);
    // load() runs both loads into a fresh Texts and records the language it was given.
    QCOMPARE(loaded.language, std::optional<Language>(language));
    for (const int verse : {1, 6236})
        QCOMPARE(loaded.VerseText(verse), store.VerseText(verse));
    QCOMPARE(loaded.SuraName(114), store.SuraName(114));
    QCOMPARE(int(loaded.SuraFirst(113)), 6231);
    QCOMPARE(loaded.VerseText(0), QString());
    QCOMPARE(loaded.VerseText(6237), QString());
    for (const int slot : {0, 115, 116}) {
        QCOMPARE(loaded.SuraName(slot), QString());
        QCOMPARE(int(loaded.SuraCount(slot)), 0);
    }
    // With SuraFirst starting at slot 0, its first unused slot is 114, not 115.
    for (const int slot : {114, 115, 116})
        QCOMPARE(int(loaded.SuraFirst(slot)), 0);
}

// apply replaces the whole texts each time, so after an English load, switching back to Turkish
// gives a snapshot equal in every slot to the first one. Nothing of the English load remains.
void DatabaseLoaderTest::switchingBackGivesTheFirstTables()
{
    ProgramFolderScope folder;
    FixtureDatabase().withPaddedNames().write(folder.path());
    apply(Language::Turkish);
    const Tables turkish = snapshot();
    // The padded Turkish name is expected as stored, padding included.
    QCOMPARE(turkish.names[1], FixtureDatabase::turkishName(1, true));
    apply(Language::English);
    const Tables english = snapshot();
    QVERIFY(english.verses != turkish.verses && english.names != turkish.names);
    apply(Language::Turkish);
    QVERIFY(snapshot() == turkish);
}

// Each text goes to verse row 5, and its first 255 characters go to sura row 3, in both file
// formats.
void DatabaseLoaderTest::textIsStoredUnchanged_data()
{
    QTest::addColumn<jet::Version>("format");
    QTest::addColumn<QString>("text");
    // Jet 3 keeps one byte per character in code page 1254, on 2 KB pages:
    // a memo stays in its row, fills one long-value row, or is chained.
    for (const jet::Version format : {jet::Version::Jet4, jet::Version::Jet3}) {
        const char *name = format == jet::Version::Jet3 ? "Jet 3" : "Jet 4";
        QTest::addRow("%s, surrounding spaces", name) << format << QStringLiteral("  Fâtiha  ");
        QTest::addRow("%s, empty, not Null", name) << format << QString("");
        QTest::addRow("%s, Turkish letters", name) << format << QString::fromUtf8("İhlâs ğüşıöç ĞÜŞİÖÇ");
        QTest::addRow("%s, in one long-value row", name) << format << QString::fromUtf8("Şükür ").repeated(250);
        QTest::addRow("%s, longer than a page", name) << format << QString::fromUtf8("ş").repeated(20000);
        QTest::addRow("%s, over 256 KB as UTF-8", name)
            << format << QString::fromUtf8("ş").repeated(140000) + QStringLiteral("end");
    }
    // Code page 1254 has no Arabic letters: the writer refuses them for Jet 3.
    QTest::newRow("Jet 4, Arabic") << jet::Version::Jet4
                                   << QString::fromUtf8("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ");
}

void DatabaseLoaderTest::textIsStoredUnchanged()
{
    QFETCH(jet::Version, format);
    QFETCH(QString, text);
    ProgramFolderScope folder;
    // The sura name gets at most the first 255 characters of the text.
    const QString name = text.left(255);
    FixtureDatabase().withFormat(format).withCell(5, "Verse", text).withCell(3, "Sura", name).write(folder.path());
    // An English load reads the Verse and Sura columns, which is where the fixture put the text.
    apply(Language::English);
    QCOMPARE(texts->VerseText(5), text);
    QCOMPARE(texts->SuraName(3), name);
    // Row 6 keeps its usual text, so a long memo does not spill into the row after it.
    QCOMPARE(texts->VerseText(6), FixtureDatabase::englishVerseText(6));
}

// The same bytes D0 DD DE F0 FD FE 8E 9E (the text as Windows Western
// writes it) under the code page the header records.
void DatabaseLoaderTest::jet3TextInTheRecordedCodePage_data()
{
    // The row's code page is the one the header records. The text the test expects is what those
    // same bytes give under that code page.
    QTest::addColumn<int>("recorded");
    QTest::addColumn<QString>("text");
    QTest::newRow("1252") << 1252 << QString::fromUtf8("ÐÝÞðýþŽž");
    // Windows Turkish has no 0x8E, 0x9E.
    QTest::newRow("1254") << 1254 << QString::fromUtf8("ĞİŞğış\uFFFD\uFFFD");
    // A header that records no code page (0) reads the bytes as in the 1252 row.
    QTest::newRow("none (0)") << 0 << QString::fromUtf8("ÐÝÞðýþŽž");
}

void DatabaseLoaderTest::jet3TextInTheRecordedCodePage()
{
    QFETCH(int, recorded);
    QFETCH(QString, text);
    ProgramFolderScope folder;
    // Going by the rows above, the cells are written as code page 1252 bytes while the header
    // records `recorded`.
    FixtureDatabase()
        .withFormat(jet::Version::Jet3)
        .withJet3CodePages(1252, recorded)
        .withCell(5, "Verse", QString::fromUtf8("ÐÝÞðýþŽž"))
        .withCell(3, "Sura", QString::fromUtf8("ÐÝÞðýþŽž"))
        .write(folder.path());
    QCOMPARE(load(Loader::Verses, Language::English), 0);
    QCOMPARE(load(Loader::Suras, Language::English), 0);
    QCOMPARE(texts->VerseText(5), text);
    QCOMPARE(texts->SuraName(3), text);
    QCOMPARE(texts->VerseText(6), FixtureDatabase::englishVerseText(6));
}

// Length becomes SuraCount and location becomes SuraFirst of the slot before. Halves round to the
// even neighbour: 7.5 and 8.5 both give 8, and -2.5 gives -2, while 2.51 gives 3. Text that holds
// a number, even with spaces around it, is converted the same way. In the base fixture sura 2
// starts at verse 8, so `first` stays 8 wherever only Length changes.
void DatabaseLoaderTest::numbersBecome16Bits_data()
{
    QTest::addColumn<FixtureDatabase>("fixture");
    QTest::addColumn<int>("sura");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    const FixtureDatabase base;
    const int counts2 = FixtureDatabase::verseCounts()[1];
    QTest::newRow("7.5 -> 8") << FixtureDatabase(base).withCell(2, "location", 7.5) << 2 << counts2 << 8;
    QTest::newRow("8.5 -> 8") << FixtureDatabase(base).withCell(2, "location", 8.5) << 2 << counts2 << 8;
    QTest::newRow("-2.5 -> -2") << FixtureDatabase(base).withCell(2, "Length", -2.5) << 2 << -2 << 8;
    QTest::newRow("2.51 -> 3") << FixtureDatabase(base).withCell(2, "Length", 2.51) << 2 << 3 << 8;
    QTest::newRow("-32768.5 -> -32768")
        << FixtureDatabase(base).withCell(2, "Length", -32768.5) << 2 << -32768 << 8;
    QTest::newRow("numeric text 7.5") << FixtureDatabase(base).withCell(2, "location", "7.5") << 2 << counts2 << 8;
    QTest::newRow("numeric text with spaces")
        << FixtureDatabase(base).withCell(2, "Length", " 12 ") << 2 << 12 << 8;
    // Row 115 gets 100000, a value outside 16 bits, but the sura load never reads row 115. Row 2's
    // 32767 is the largest count that still fits.
    QTest::newRow("Long Integer column")
        << FixtureDatabase(base).withCell(115, "Length", 100000).withCell(2, "Length", 32767) << 2 << 32767 << 8;
}

void DatabaseLoaderTest::numbersBecome16Bits()
{
    QFETCH(FixtureDatabase, fixture);
    QFETCH(int, sura);
    QFETCH(int, count);
    QFETCH(int, first);
    ProgramFolderScope folder;
    fixture.write(folder.path());
    QCOMPARE(load(Loader::Suras, Language::Turkish), 0);
    QCOMPARE(int(texts->SuraCount(sura)), count);
    QCOMPARE(int(texts->SuraFirst(sura - 1)), first);
}

// The error numbers come from the data: 3031 when the password is refused, 3078 when the table is
// missing, 3265 when a needed column is missing, 3021 when there are too few rows, 94 for Null, 13
// for a value that is not a number and 6 for a value outside 16 bits. loadRow stays 1 when the
// load fails before reading any row.
void DatabaseLoaderTest::failures_data()
{
    QTest::addColumn<FixtureDatabase>("fixture");
    QTest::addColumn<Loader>("loader");
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("loadRow"); // where the loader stopped

    const FixtureDatabase base;
    // Returns the new row's QTestData by reference so the << chain fills that row.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    const QString password = QString::fromUtf8(divet::config::databasePassword);

    row("wrong password") << FixtureDatabase(base).withPassword("not" + password) << Loader::Verses
                          << Language::Turkish << 3031 << 1;
    // The password is compared with case, so its upper-case form is refused.
    row("password in other case") << FixtureDatabase(base).withPassword(password.toUpper()) << Loader::Verses
                                  << Language::Turkish << 3031 << 1;
    row("no password") << FixtureDatabase(base).withPassword("") << Loader::Suras << Language::English << 3031 << 1;
    row("no table divet") << FixtureDatabase(base).withTableName("verses") << Loader::Suras << Language::Turkish
                          << 3078 << 1;
    // The table name is matched without case: the table DIVET loads.
    row("table name in other case") << FixtureDatabase(base).withTableName("DIVET") << Loader::Suras
                                    << Language::English << 0 << 115;
    row("no column Ayet") << FixtureDatabase(base).withoutColumn("Ayet") << Loader::Verses << Language::Turkish
                          << 3265 << 1;
    // A missing column only fails a load that reads it. Turkish verses come from Ayet and English
    // verses from Verse.
    row("no column Ayet, English verses") << FixtureDatabase(base).withoutColumn("Ayet") << Loader::Verses
                                          << Language::English << 0 << 6237;
    row("no column location") << FixtureDatabase(base).withoutColumn("location") << Loader::Suras
                              << Language::English << 3265 << 1;
    row("empty table") << FixtureDatabase(base).withRowCount(0) << Loader::Suras << Language::Turkish << 3021 << 1;
    row("empty table without the column") << FixtureDatabase(base).withRowCount(0).withoutColumn("Verse")
                                          << Loader::Verses << Language::English << 3021 << 1;
    // With 6235 rows the verse load runs out at row 6236, but the sura load needs only 114 rows
    // and succeeds.
    row("6,235 rows") << FixtureDatabase(base).withRowCount(6235) << Loader::Verses << Language::Turkish << 3021
                      << 6236;
    row("6,235 rows, suras") << FixtureDatabase(base).withRowCount(6235) << Loader::Suras << Language::Turkish << 0
                             << 115;
    row("113 rows, suras") << FixtureDatabase(base).withRowCount(113) << Loader::Suras << Language::English << 3021
                           << 114;
    // The verse load stops after row 6236, so a bad value in row 6237 is never met.
    row("row 6,237 is never read") << FixtureDatabase(base).withRowCount(6237).withCell(6237, "Length", "abc")
                                   << Loader::Verses << Language::Turkish << 0 << 6237;
    // Turkish names come from sure and English names from Sura, so only the Turkish load fails on
    // this Null.
    row("Null in sure of row 114, Turkish") << FixtureDatabase(base).withNull(114, "sure") << Loader::Suras
                                            << Language::Turkish << 94 << 114;
    row("Null in sure of row 114, English") << FixtureDatabase(base).withNull(114, "sure") << Loader::Suras
                                            << Language::English << 0 << 115;
    row("sura columns of row 115 are never read")
        << FixtureDatabase(base).withNull(115, "sure").withCell(115, "Length", "abc").withCell(115, "location", 1e9)
        << Loader::Suras << Language::Turkish << 0 << 115;
    row("Null in Ayet of row 6,236") << FixtureDatabase(base).withNull(6236, "Ayet") << Loader::Verses
                                     << Language::Turkish << 94 << 6236;
    row("Null in Length") << FixtureDatabase(base).withNull(1, "Length") << Loader::Suras << Language::English << 94
                          << 1;
    row("Null in location") << FixtureDatabase(base).withNull(114, "location") << Loader::Suras
                            << Language::Turkish << 94 << 114;
    row("abc in Length") << FixtureDatabase(base).withCell(3, "Length", "abc") << Loader::Suras << Language::Turkish
                         << 13 << 3;
    row("empty text in location") << FixtureDatabase(base).withCell(1, "location", "") << Loader::Suras
                                  << Language::Turkish << 13 << 1;
    row("40000 in location") << FixtureDatabase(base).withCell(2, "location", 40000) << Loader::Suras
                             << Language::Turkish << 6 << 2;
    // 32767.5 rounds to the even 32768, which no longer fits 16 bits. Compare -32768.5, which
    // rounds to -32768 and loads.
    row("32767.5 in Length") << FixtureDatabase(base).withCell(2, "Length", 32767.5) << Loader::Suras
                             << Language::English << 6 << 2;
    row("text 40000 in Length") << FixtureDatabase(base).withCell(4, "Length", "40000") << Loader::Suras
                                << Language::English << 6 << 4;

    // Jet 3: the password is stored in code page bytes without the date
    // mask, and pages are 2 KB.
    const FixtureDatabase jet3 = FixtureDatabase(base).withFormat(jet::Version::Jet3);
    row("Jet 3, wrong password") << FixtureDatabase(jet3).withPassword("not" + password) << Loader::Verses
                                 << Language::Turkish << 3031 << 1;
    row("Jet 3, password in other case") << FixtureDatabase(jet3).withPassword(password.toUpper())
                                         << Loader::Suras << Language::Turkish << 3031 << 1;
    row("Jet 3, no password") << FixtureDatabase(jet3).withPassword("") << Loader::Verses << Language::English
                              << 3031 << 1;
    // Cut within the page after the header: a Jet 4 file would end inside
    // its header page; the Jet 3 one holds a whole header and is refused all
    // the same, before anything is read.
    row("Jet 3, cut within its second 2 KB page") << FixtureDatabase(jet3).cutTo(2048 + 1000) << Loader::Verses
                                                  << Language::Turkish << 3343 << 1;
}

// loadRow is checked even after a failure: it names the row the load stopped on.
void DatabaseLoaderTest::failures()
{
    QFETCH(FixtureDatabase, fixture);
    QFETCH(Loader, loader);
    QFETCH(Language, language);
    QFETCH(int, error);
    QFETCH(int, loadRow);
    ProgramFolderScope folder;
    fixture.write(folder.path());
    QCOMPARE(load(loader, language), error);
    QCOMPARE(databaseLoader->loadRow(), loadRow);
}

// A row written before the table got its later columns stores fewer of
// them: those it leaves out read as Null (as mdb-export and mdb-reader read
// them), which only a loader that reads them meets.
void DatabaseLoaderTest::rowStoringFewerColumns_data()
{
    QTest::addColumn<jet::Version>("format");
    QTest::addColumn<int>("stored"); // of sure, Sura, Length, location, Ayet, Verse
    QTest::addColumn<Loader>("loader");
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("loadRow");
    QTest::addColumn<QString>("text"); // of row 3 after a load that succeeds

    for (const jet::Version format : {jet::Version::Jet4, jet::Version::Jet3}) {
        const char *name = format == jet::Version::Jet3 ? "Jet 3" : "Jet 4";
        QTest::addRow("%s, without Verse, Turkish verses", name)
            << format << 5 << Loader::Verses << Language::Turkish << 0 << 6237 << "tr 1:3";
        QTest::addRow("%s, without Verse, English verses", name)
            << format << 5 << Loader::Verses << Language::English << 94 << 3 << "";
        QTest::addRow("%s, without Verse, English suras", name)
            << format << 5 << Loader::Suras << Language::English << 0 << 115 << "Sura 3";
        QTest::addRow("%s, without location, Turkish suras", name)
            << format << 3 << Loader::Suras << Language::Turkish << 94 << 3 << "";
        QTest::addRow("%s, without Ayet, Turkish verses", name)
            << format << 4 << Loader::Verses << Language::Turkish << 94 << 3 << "";
    }
}

void DatabaseLoaderTest::rowStoringFewerColumns()
{
    QFETCH(jet::Version, format);
    QFETCH(int, stored);
    QFETCH(Loader, loader);
    QFETCH(Language, language);
    QFETCH(int, error);
    QFETCH(int, loadRow);
    QFETCH(QString, text);
    ProgramFolderScope folder;
    FixtureDatabase().withFormat(format).withRowStoringColumns(3, stored).write(folder.path());
    QCOMPARE(load(loader, language), error);
    QCOMPARE(databaseLoader->loadRow(), loadRow);
    if (error == 0)
        QCOMPARE(loader == Loader::Verses ? texts->VerseText(3) : texts->SuraName(3), text);
}

// The loader keeps the memory of the verse load for the sura load; the file
// is read again all the same, so a file changed in between is seen as it is
// then.
void DatabaseLoaderTest::suraLoadReadsTheFileAsItIsThen_data()
{
    QTest::addColumn<QByteArray>("second"); // the file for the sura load; empty: removed
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("firstName");

    const QString password = QString::fromUtf8(divet::config::databasePassword);
    QByteArray otherPassword = password.toUtf8();
    // Changes the first byte to 'x', or to 'y' when it already is 'x', so the new password differs
    // but has the same length.
    otherPassword[0] = otherPassword[0] == 'x' ? 'y' : 'x';
    const QByteArray passwordChanged = FixtureDatabase().withPassword(QString::fromUtf8(otherPassword)).bytes();
    // The file size does not change, so only the bytes differ for the second load.
    QCOMPARE(passwordChanged.size(), FixtureDatabase().bytes().size()); // the same size, other bytes

    QTest::newRow("names changed") << FixtureDatabase().withCell(1, "sure", "Yeni ad").bytes() << 0 << "Yeni ad";
    QTest::newRow("password changed") << passwordChanged << 3031 << "";
    // QByteArray("") is empty but not null, so this row writes an empty file, while the
    // default-constructed array in the removed row is null and deletes the file.
    QTest::newRow("emptied") << QByteArray("") << 3343 << "";
    QTest::newRow("cut to its first page") << FixtureDatabase().bytes().left(4096) << 3343 << "";
    QTest::newRow("removed") << QByteArray() << 3024 << "";
}

void DatabaseLoaderTest::suraLoadReadsTheFileAsItIsThen()
{
    QFETCH(QByteArray, second);
    QFETCH(int, error);
    QFETCH(QString, firstName);
    ProgramFolderScope folder;
    FixtureDatabase::writeConsistent(folder.path());

    QCOMPARE(load(Loader::Verses, Language::Turkish), 0);
    QCOMPARE(texts->VerseText(1), FixtureDatabase::turkishVerseText(1));
    // isNull, not isEmpty, separates removing the file from writing an empty one.
    if (second.isNull())
        QVERIFY(QFile::remove(folder.file(QStringLiteral("divette.mdb"))));
    else
        folder.writeFile(QStringLiteral("divette.mdb"), second);

    QCOMPARE(load(Loader::Suras, Language::Turkish), error);
    // The texts come fresh from init, so a sura load that fails leaves name slot 1 empty.
    QCOMPARE(texts->SuraName(1), firstName);
}

void DatabaseLoaderTest::textsLoadedAheadOrInPlace_data()
{
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<Language>("language");
    QTest::newRow("ahead, Turkish") << true << Language::Turkish;
    QTest::newRow("ahead, English") << true << Language::English;
    QTest::newRow("in place, English") << false << Language::English;
}

// Loaded on a thread of their own or in place, the texts are those the
// loader gives back.
void DatabaseLoaderTest::textsLoadedAheadOrInPlace()
{
    QFETCH(bool, ahead);
    QFETCH(Language, language);
    ProgramFolderScope folder;
    FixtureDatabase().withPaddedNames().write(folder.path());
    // Either way the texts taken must equal a direct load of the same language, compared slot by
    // slot against apply.
    TextsLoading loading = ahead ? TextsLoading::ahead(language) : TextsLoading::inPlace(language);
    QCOMPARE(loading.language(), language);
    *texts = loading.take();
    QCOMPARE(texts->language, std::optional<Language>(language));
    const Tables taken = snapshot();
    apply(language);
    QVERIFY(snapshot() == taken);
    QCOMPARE(taken.verses[6236], language == Language::Turkish ? FixtureDatabase::turkishVerseText(6236)
                                                               : FixtureDatabase::englishVerseText(6236));
}

void DatabaseLoaderTest::aheadLoadFailsWhenTaken_data()
{
    QTest::addColumn<FixtureDatabase>("fixture");
    QTest::addColumn<int>("error");
    QTest::newRow("no database") << FixtureDatabase() << 3024;
    QTest::newRow("wrong password") << FixtureDatabase().withPassword(QStringLiteral("wrong")) << 3031;
    QTest::newRow("Null in Ayet of row 6,236") << FixtureDatabase().withNull(6236, "Ayet") << 94;
}

// A load that fails on its thread raises its error where the texts are
// taken, as a load in place would.
void DatabaseLoaderTest::aheadLoadFailsWhenTaken()
{
    QFETCH(FixtureDatabase, fixture);
    QFETCH(int, error);
    ProgramFolderScope folder;
    // The missing-file row writes nothing, so the folder holds no database.
    if (error != 3024)
        fixture.write(folder.path());
    // The optional lets the loading be created inside the fatalErrorNumber lambda and then used
    // outside it.
    std::optional<TextsLoading> loading;
    // Starting a load ahead raises nothing, even for a missing or bad file. The error comes only
    // from take.
    QCOMPARE(fatalErrorNumber([&] { loading = TextsLoading::ahead(Language::Turkish); }), 0);
    QCOMPARE(fatalErrorNumber([&] { *texts = loading->take(); }), error);
}

// In place, the file is read when the texts are taken, as it is then.
void DatabaseLoaderTest::inPlaceLoadReadsTheFileWhenTaken()
{
    ProgramFolderScope folder;
    // The loading is created before the file exists. take then finds the file written after it,
    // which shows that an in-place load reads the file only when taken.
    TextsLoading loading = TextsLoading::inPlace(Language::English);
    FixtureDatabase::writeConsistent(folder.path());
    QCOMPARE(fatalErrorNumber([&] { *texts = loading.take(); }), 0);
    QCOMPARE(texts->VerseText(1), FixtureDatabase::englishVerseText(1));
}

// Provides main with a QCoreApplication and no GUI, then runs the test class.
QTEST_GUILESS_MAIN(DatabaseLoaderTest)
#include "databaseloader_test.moc"
