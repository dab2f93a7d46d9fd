/*
 * Runs the pack tool as a child process against a JSON translation package written into a fresh
 * temporary folder, and checks its exit code, its error output and what it leaves in the output
 * folder. Each test's init writes the package fixture; the helpers below copy the fixture's sura
 * array for one language, change one sura's name, verse list or verse texts, and return the array
 * to be written back as that language's file before the tool runs. Successful builds are read back
 * through the Jet reader and compared with the pack expected from the package, and sureler.dat is
 * split into its '<'-ended records.
 */
#include "tests/common/jetreadertable.h"
#include "tests/pack/expectedpack.h"
#include "tests/pack/packagefixture.h"

#include "codepage/codepage.h"
#include "divetconfig.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One way the tool must refuse its input; the matching case in refusesBadInput sets it up before
// the run.
enum class Fault {
    MissingFolder,
    MalformedJson,
    SuraMissing,
    VerseListShort,
    VerseTotalWrong,
    LanguagesDisagree,
    UnknownLanguage,
    NameOutsideCodepage,
    NameWithRecordEnd,
    SuraInfoBlocked,
    VerseOutsideJet3Codepage,
};

// Outcome of one run: exitCode stays -1 when the tool did not finish in time or did not exit
// normally, so such a run fails every exit-code check below.
struct ToolRun {
    int exitCode = -1;
    QString errors;
};

// Starts the tool at DIVET_PACK_TOOL with the given arguments and waits for it; only standard
// error is kept, decoded as UTF-8.
ToolRun runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(DIVET_PACK_TOOL), arguments);
    // Waits up to 60 000 ms; on a timeout the default ToolRun (-1, no text) is returned.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// Sets the "translation" name of sura `sura`, counted from 1, in a copy of the array and returns
// that copy; the caller's array is untouched because it is taken by value.
QJsonArray renameSura(QJsonArray suras, int sura, const QString &name)
{
    QJsonObject object = suras[sura - 1].toObject();
    object["translation"] = name;
    suras[sura - 1] = object;
    return suras;
}

// Moves the last verse of one sura to the end of another, or drops it when
// to is 0; keepTotal leaves total_verses as it was.
QJsonArray moveVerse(QJsonArray suras, int from, int to, bool keepTotal = false)
{
    // The sura is read out, changed and stored back because toObject() yields a copy, not a
    // reference into the array.
    QJsonObject source = suras[from - 1].toObject();
    QJsonArray verses = source["verses"].toArray();
    verses.removeLast();
    source["verses"] = verses;
    // With keepTotal the sura lists one verse fewer than its total_verses says, which is the
    // VerseListShort case.
    if (!keepTotal)
        source["total_verses"] = verses.size();
    suras[from - 1] = source;
    if (to != 0) {
        QJsonObject target = suras[to - 1].toObject();
        QJsonArray more = target["verses"].toArray();
        // The added verse takes the next id in its sura: a sura of 55 verses gets id 56.
        more.append(QJsonObject{{"id", more.size() + 1}, {"translation", "added"}});
        target["verses"] = more;
        // The target's total always follows its new length, so only the source sura can disagree
        // with its own total.
        target["total_verses"] = more.size();
        suras[to - 1] = target;
    }
    return suras;
}

// Gives verses first..last (counted from 1) of one sura the same text.
QJsonArray withSameText(QJsonArray suras, int sura, int first, int last, const QString &text)
{
    // Same copy-change-store pattern as renameSura, at the level of each verse object.
    QJsonObject object = suras[sura - 1].toObject();
    QJsonArray verses = object["verses"].toArray();
    for (int v = first; v <= last; ++v) {
        QJsonObject verse = verses[v - 1].toObject();
        verse["translation"] = text;
        verses[v - 1] = verse;
    }
    object["verses"] = verses;
    suras[sura - 1] = object;
    return suras;
}

// The fixture's row of verse v of sura s: 55 verses to each sura before it.
int fixtureRow(int sura, int verse)
{
    // Gives a 1-based row: verse 2 of sura 3 is (3 - 1) * 55 + 2 = 112, so tests subtract 1 to
    // index the rows read from the table.
    return (sura - 1) * 55 + verse;
}

// Decodes the file with the Windows Turkish code page, drops line breaks, and splits on '<', which
// ends each record.
QStringList records(const QByteArray &suraInfo)
{
    QStringList records = CodePage::decode(CodePage::WindowsTurkish, suraInfo).remove('\r').remove('\n').split('<');
    records.removeLast(); // the text after the last "<" is no record
    return records;
}

} // namespace

// Each test starts from a newly written package in its own temporary folder; m_output is never
// created beforehand, so whatever is in it came from the tool.
class PackToolTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void refusesBadInput_data();
    void refusesBadInput();
    void buildsPackForLanguagePair_data();
    void buildsPackForLanguagePair();
    void numbersRunsOfEqualTextsAsOneRange();
    void writesSettingUnlessThere_data();
    void writesSettingUnlessThere();
    void refusesBadOptionValue_data();
    void refusesBadOptionValue();

private:
    // Held by pointer so that init() can replace it for each test, which removes the previous
    // test's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_package;
    QString m_output;
};

void PackToolTest::init()
{
    // Tests that fail leave nothing behind for the next one, since the old folder goes with the
    // old object.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_package = m_dir->filePath("quran-json");
    m_output = m_dir->filePath("pack");
    PackageFixture::write(m_package);
}

void PackToolTest::refusesBadInput_data()
{
    // Each row names a fault, the file the single error line must name, and a piece of text the
    // line must contain.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("file");    // the file the error line names
    QTest::addColumn<QString>("problem"); // a piece of what it says is wrong

    QTest::newRow("missing package folder") << Fault::MissingFolder << "nowhere" << "no such package folder";
    QTest::newRow("malformed JSON") << Fault::MalformedJson << "quran-json/dist/quran_en.json" << "malformed JSON";
    // Dropping the last sura leaves 113, which the tool must report by count.
    QTest::newRow("113 suras") << Fault::SuraMissing << "quran-json/dist/quran_tr.json" << "113 suras";
    // moveVerse(…, 2, 0, true) drops verse 55 of sura 2 but keeps total_verses at 55, so the sura
    // contradicts itself.
    QTest::newRow("verse list shorter than its total")
        << Fault::VerseListShort << "quran-json/dist/quran_tr.json" << "sura 2: lists 54 verses but total_verses says 55";
    // Dropping a verse and fixing the sura's total leaves every sura consistent but the whole file
    // one verse short, at 6235.
    QTest::newRow("6,235 verses in all") << Fault::VerseTotalWrong << "quran-json/dist/quran_tr.json" << "6235 verses";
    // Moving verse 7 of English sura 1 into sura 2 keeps each English sura consistent and the
    // English total unchanged, so only the comparison with Turkish sura 1 can catch it.
    QTest::newRow("languages disagree on a sura")
        << Fault::LanguagesDisagree << "quran-json/dist/quran_en.json" << "sura 1 has 54 verses";
    QTest::newRow("unknown language") << Fault::UnknownLanguage << "quran-json/dist/quran_xx.json" << "unknown language \"xx\"";
    // U+0101 has no byte in code page 1254, so a sura name holding it cannot be written.
    QTest::newRow("name outside code page 1254")
        << Fault::NameOutsideCodepage << "quran-json/dist/quran_tr.json" << "sura 7 (F\u0101tiha): the character \"\u0101\" (U+0101)";
    // A '<' inside a name would end the record early in sureler.dat, as records() shows by
    // splitting on '<'.
    QTest::newRow("name holding the record end")
        << Fault::NameWithRecordEnd << "quran-json/dist/quran_en.json" << "sura 3 (A<B)";
    // A folder is made where sureler.dat must go, so the file cannot be written there.
    QTest::newRow("sureler.dat cannot be written")
        << Fault::SuraInfoBlocked << "pack/sureler.dat" << "cannot be written";
    // The fixture's first verses hold letters that Jet 3's code page lacks.
    QTest::newRow("Jet 3, verse outside code page 1254")
        << Fault::VerseOutsideJet3Codepage << "pack/divette.mdb"
        << "row 1, column \"Ayet\": the character \"\u0101\" (U+0101) has no place in code page 1254";
}

// Sets up the fault on the fixture or on the arguments, runs the tool once, and checks the refusal
// in the same way for every row.
void PackToolTest::refusesBadInput()
{
    QFETCH(Fault, fault);
    QFETCH(QString, file);
    QFETCH(QString, problem);

    // Only MissingFolder points the tool elsewhere; every other fault uses the written package.
    QString package = m_package;
    QStringList arguments;
    switch (fault) {
    case Fault::MissingFolder:
        package = m_dir->filePath("nowhere");
        break;
    case Fault::MalformedJson:
        // A truncated array, so the English file cannot be parsed at all.
        PackageFixture::writeFile(m_package, "dist/quran_en.json", "[{\"id\": 1, ");
        break;
    case Fault::SuraMissing: {
        QJsonArray suras = PackageFixture::suras("tr");
        suras.removeLast();
        PackageFixture::writeTranslation(m_package, "tr", suras);
        break;
    }
    case Fault::VerseListShort:
        PackageFixture::writeTranslation(m_package, "tr", moveVerse(PackageFixture::suras("tr"), 2, 0, true));
        break;
    case Fault::VerseTotalWrong:
        PackageFixture::writeTranslation(m_package, "tr", moveVerse(PackageFixture::suras("tr"), 2, 0));
        break;
    case Fault::LanguagesDisagree:
        PackageFixture::writeTranslation(m_package, "en", moveVerse(PackageFixture::suras("en"), 1, 2));
        break;
    case Fault::UnknownLanguage:
        // The second language code is one the tool does not know.
        arguments << "--verse-languages" << "tr,xx";
        break;
    case Fault::NameOutsideCodepage:
        PackageFixture::writeTranslation(m_package, "tr", renameSura(PackageFixture::suras("tr"), 7, "F\u0101tiha"));
        break;
    case Fault::NameWithRecordEnd:
        PackageFixture::writeTranslation(m_package, "en", renameSura(PackageFixture::suras("en"), 3, "A<B"));
        break;
    case Fault::SuraInfoBlocked:
        // Creates m_output too, so this is the one case where the output folder exists before the
        // run.
        QVERIFY(QDir().mkpath(m_output + "/sureler.dat"));
        break;
    case Fault::VerseOutsideJet3Codepage:
        // Only the Jet 3 format is tied to code page 1254 for verse texts; the default format
        // accepts the same fixture, as buildsPackForLanguagePair shows.
        arguments << "--format" << "jet3";
        break;
    }

    // The fault's own options go first, then the package and output folders.
    const ToolRun run = runTool(arguments << "--package" << package << "--output" << m_output);

    // A refusal must use a positive exit code; -1 from a hung or crashed run fails here.
    QVERIFY(run.exitCode > 0);
    // Exactly one line of error output, ending in a newline.
    QVERIFY2(run.errors.endsWith('\n') && run.errors.count('\n') == 1, qPrintable(run.errors));
    // The file is given as a full path inside the temporary folder, followed by ": ".
    QVERIFY2(run.errors.contains(m_dir->filePath(file) + ": "), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
    // Nothing written, not even a temporary file; only the blocking folder stays.
    QStringList left = QDir(m_output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Listing a folder that does not exist gives an empty list, so cases that never create
    // m_output pass the check below as well.
    if (fault == Fault::SuraInfoBlocked)
        left.removeOne("sureler.dat");
    QCOMPARE(left, QStringList());
}

// Rows pair the tool's options with the languages expected in the Ayet and Verse columns and
// whether verse numbers are prefixed.
void PackToolTest::buildsPackForLanguagePair_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("verseNumbers");

    // With no options the pair is Turkish first, English second, with verse numbers.
    QTest::newRow("default pair") << QStringList() << "tr" << "en" << true;
    QTest::newRow("French and English") << QStringList{"--verse-languages", "fr,en"} << "fr" << "en" << true;
    QTest::newRow("English and Turkish") << QStringList{"--verse-languages", "en,tr"} << "en" << "tr" << true;
    // Both "--verse-numbers=no" and "--verse-numbers yes" forms are accepted.
    QTest::newRow("without verse numbers") << QStringList{"--verse-numbers=no"} << "tr" << "en" << false;
    QTest::newRow("verse numbers asked for") << QStringList{"--verse-numbers", "yes"} << "tr" << "en" << true;
}

void PackToolTest::buildsPackForLanguagePair()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, verseNumbers);

    // A successful build must exit with 0 and leave exactly the three pack files.
    const ToolRun run = runTool(arguments << "--package" << m_package << "--output" << m_output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(QDir(m_output).entryList(QDir::Files | QDir::Hidden),
             QStringList({"divet.dat", "divette.mdb", "sureler.dat"}));

    // The table is read with the password from the program's configuration, as the program itself
    // would have to.
    const JetReaderTable table = readWithJetReader(m_output + "/divette.mdb", "divet",
                                                   QString::fromUtf8(divet::config::databasePassword));
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    // The column names and their type codes must match exactly and in this order.
    QCOMPARE(table.columns, QStringList({"sure", "Sura", "Length", "location", "Ayet", "Verse"}));
    QCOMPARE(table.columnTypes, QList<int>({0x0A, 0x0A, 0x03, 0x03, 0x0C, 0x0C}));
    // Every row of the table is compared with the pack expected from the package for this pair.
    const QStringList differences =
        packDifferences(readExpectedPack(m_package, first, second, verseNumbers), table.rows);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    // For sura 3 verse 2 the Ayet column (index 4) holds the first language's text, prefixed with
    // "2. " only when verse numbers are on.
    const QString verse2of3 = QStringLiteral("%1 3:2 şöyle").arg(first);
    // fixtureRow(3, 2) - 1 is index 111 of the rows read back.
    QCOMPARE(table.rows.value(fixtureRow(3, 2) - 1).value(4), verseNumbers ? "2. " + verse2of3 : verse2of3);

    // The information file stays Turkish whatever the pair.
    QFile suraInfo(m_output + "/sureler.dat");
    QVERIFY(suraInfo.open(QIODevice::ReadOnly));
    // 115 records come back after the trailing piece is dropped; record 7 must hold sura 7's
    // Turkish name whichever pair was asked for.
    const QStringList infos = records(suraInfo.readAll());
    QCOMPARE(infos.size(), 115);
    QVERIFY2(infos[7].startsWith(QStringLiteral("Çığ-7 Sûresi suresi")), qPrintable(infos[7]));
}

// Equal texts on consecutive verses of one sura share one label "first-last.", shown on each row
// of the run; the two columns are numbered independently.
void PackToolTest::numbersRunsOfEqualTextsAsOneRange()
{
    // Turkish: a run inside sura 2, a run ending sura 3, and the same text
    // ending sura 4 and starting sura 5, which is no run: each sura counts
    // on its own. English: a run starting sura 2.
    QJsonArray turkish = PackageFixture::suras("tr");
    // Turkish verses 26 and 27 of sura 2 become one run, so both rows read "26-27. aynı".
    turkish = withSameText(turkish, 2, 26, 27, "aynı");
    // Verses 52 to 55 of sura 3 form a run that reaches the sura's last verse.
    turkish = withSameText(turkish, 3, 52, 55, "son");
    // Sura 4's last verse and sura 5's first share a text but lie in different suras, so each
    // keeps its own number.
    turkish = withSameText(turkish, 4, 55, 55, "sınır");
    turkish = withSameText(turkish, 5, 1, 1, "sınır");
    PackageFixture::writeTranslation(m_package, "tr", turkish);
    // An English run of verses 1 to 3 of sura 2, which must not change the Turkish column of those
    // rows.
    PackageFixture::writeTranslation(m_package, "en", withSameText(PackageFixture::suras("en"), 2, 1, 3, "same"));

    const ToolRun run = runTool({"--package", m_package, "--output", m_output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const JetReaderTable table = readWithJetReader(m_output + "/divette.mdb", "divet",
                                                   QString::fromUtf8(divet::config::databasePassword));
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    const QStringList differences = packDifferences(readExpectedPack(m_package), table.rows);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));

    // Reads the Ayet column (index 4) of a verse's row.
    const auto ayet = [&](int sura, int verse) { return table.rows.value(fixtureRow(sura, verse) - 1).value(4); };
    // Reads the Verse column (index 5), the second language's.
    const auto verseColumn = [&](int sura, int verse) { return table.rows.value(fixtureRow(sura, verse) - 1).value(5); };
    QCOMPARE(ayet(2, 25), QStringLiteral("25. tr 2:25 şöyle"));
    QCOMPARE(ayet(2, 26), QStringLiteral("26-27. aynı"));
    QCOMPARE(ayet(2, 27), QStringLiteral("26-27. aynı"));
    QCOMPARE(ayet(2, 28), QStringLiteral("28. tr 2:28 şöyle"));
    QCOMPARE(ayet(3, 51), QStringLiteral("51. tr 3:51 şöyle"));
    QCOMPARE(ayet(3, 52), QStringLiteral("52-55. son"));
    QCOMPARE(ayet(3, 55), QStringLiteral("52-55. son"));
    QCOMPARE(ayet(4, 55), QStringLiteral("55. sınır"));
    QCOMPARE(ayet(5, 1), QStringLiteral("1. sınır"));
    QCOMPARE(verseColumn(2, 1), QStringLiteral("1-3. same"));
    QCOMPARE(verseColumn(2, 3), QStringLiteral("1-3. same"));
    QCOMPARE(verseColumn(2, 4), QStringLiteral("4. en 2:4 şöyle"));
    // Turkish verse 26 of sura 2 is in a run, but the English text of that verse is not, so this
    // column numbers it alone.
    QCOMPARE(verseColumn(2, 26), QStringLiteral("26. en 2:26 şöyle"));
}

// divet.dat is written only when it is not there already; an existing file, even an empty one, is
// kept byte for byte.
void PackToolTest::writesSettingUnlessThere_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A null array means the file is not created before the run; an empty non-null array creates
    // an empty file.
    QTest::addColumn<QByteArray>("before"); // a null array: no divet.dat yet
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("files");

    const QStringList pack{"divet.dat", "divette.mdb", "sureler.dat"};
    // The two expected seven-byte contents of divet.dat, one for each --language value.
    const QByteArray turkish("\x05\x00" "Divet", 7);
    const QByteArray english("\x05\x00" "Dovet", 7);
    QTest::newRow("Turkish by default") << QStringList() << QByteArray() << turkish << pack;
    QTest::newRow("English") << QStringList{"--language", "English"} << QByteArray() << english << pack;
    QTest::newRow("the user's English stays")
        << QStringList{"--language", "Turkish"} << english + "tail" << english + "tail" << pack;
    QTest::newRow("an empty file stays") << QStringList() << QByteArray("") << QByteArray("") << pack;
    // --setting-only leaves divet.dat as the only file in the output folder.
    QTest::newRow("setting only")
        << QStringList{"--setting-only", "--language", "English"} << QByteArray() << english
        << QStringList{"divet.dat"};
    QTest::newRow("setting only keeps the user's")
        << QStringList{"--setting-only"} << english << english << QStringList{"divet.dat"};
}

// Creates the output folder and divet.dat only when a row gives earlier contents, runs the tool,
// then checks the files present and the setting's bytes.
void PackToolTest::writesSettingUnlessThere()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, files);

    QFile setting(m_output + "/divet.dat");
    if (!before.isNull()) {
        QVERIFY(QDir().mkpath(m_output));
        QVERIFY(setting.open(QIODevice::WriteOnly));
        QCOMPARE(setting.write(before), before.size());
        setting.close();
    }
    const ToolRun run = runTool(arguments << "--package" << m_package << "--output" << m_output);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(QDir(m_output).entryList(QDir::Files | QDir::Hidden), files);
    // The same QFile is reopened after the run, to read what the tool left.
    QVERIFY(setting.open(QIODevice::ReadOnly));
    QCOMPARE(setting.readAll(), after);
}

// Option values are matched exactly: "turkish" and "No" are refused although "Turkish" and "no"
// are accepted.
void PackToolTest::refusesBadOptionValue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("default language") << QStringList{"--language", "turkish"}
                                      << "--language takes Turkish or English";
    QTest::newRow("verse numbers") << QStringList{"--verse-numbers=No"} << "--verse-numbers takes yes or no";
}

// A bad option value must give exit code 2, name the accepted values, and leave no output folder
// at all.
void PackToolTest::refusesBadOptionValue()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const ToolRun run = runTool(arguments << "--package" << m_package << "--output" << m_output);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
    // The refusal comes before anything is written, so m_output must not even exist.
    QVERIFY(!QFileInfo::exists(m_output));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(PackToolTest)
#include "packtool_test.moc"
