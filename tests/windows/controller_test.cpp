// Start-up, the language switch and its captions.

#include "tests/common/fixturedatabase.h"
#include "tests/common/settingrecord.h"
#include "tests/common/settingsdiskfault.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "textdata/textstore.h"
#include "windows/form1.h"
#include "search/form4.h"
#include "search/form5.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "about/frmabout.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/programend.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

using Fixture = FixtureDatabase;

namespace {

// Row texts of the sura list in display order; the list is empty while no language is loaded.
QStringList listRows()
{
    QStringList rows;
    for (int row = 0; row < suraList().List1->count(); ++row)
        rows.append(suraList().List1->text(row));
    return rows;
}

// Builds the 114 names the list should show by calling name for suras 1 to 114 with false as the
// second argument.
QStringList suraNames(QString (*name)(int, bool))
{
    QStringList names;
    for (int sura = 1; sura <= 114; ++sura)
        names.append(name(sura, false));
    return names;
}

// Every caption a language switch sets, as the user reads it.
QStringList captions()
{
    // Twelve captions in a fixed order: the reader's title, two menu titles, eight menu items and
    // the sura list's title; each of the caption lists below is matched to this order by index.
    Form2 &r = reader();
    return {r.windowTitle(), r.MDivet->title(), r.MDil->title(), r.MSA->text(),
            r.MOA->text(), r.MSB->text(), r.MAbout->text(), r.MExit->text(),
            r.MTrk->text(), r.MEng->text(), r.MFind->text(), suraList().windowTitle()};
}

const QStringList TurkishCaptions = {
    "Divet", "Divet", "Dil", "Sonraki Ayet", "Önceki Ayet", "Sure Bilgisi",
    "Hakkında", "Çıkış", "Türkçe", "İngilizce", "Bul", "Sureler"};
const QStringList EnglishCaptions = {
    "Dovet", "Dovet", "Language", "Next Verse", "Previous Verse", "Sura Information",
    "About", "Exit", "Turkish", "English", "Find", "Sura"};
// As defined, before any language: the reader and the sura list both "Divet".
const QStringList DefinedCaptions = {
    "Divet", "Divet", "Dil", "Sonraki Ayet", "Önceki Ayet", "Sure Bilgisi",
    "Hakkında", "Çıkış", "Türkçe", "İngilizce", "Bul", "Divet"};

} // namespace

class ControllerTest : public QObject {
    Q_OBJECT

private:
    // Created afresh in init and destroyed in cleanup, so no test function sees another's program
    // state or messages.
    std::unique_ptr<ProgramState> state;

    // Opens the information, search, results and About windows beside the
    // main ones.
    static void openEveryWindow()
    {
        reader().MSB_Click();
        reader().MFind_Click();
        forms().Form4.get().show();
        reader().MAbout_Click();
    }

    static QWidget *window(const QString &name)
    {
        // Maps the window names used in the data rows to live windows; each get() loads its window
        // if it isn't loaded, and an unknown name yields nullptr through QMap::value.
        const QMap<QString, QWidget *> windows = {
            {QStringLiteral("Form1"), &suraList()}, {QStringLiteral("Form2"), &reader()},
            {QStringLiteral("Form3"), &forms().Form3.get()}, {QStringLiteral("Form4"), &forms().Form4.get()},
            {QStringLiteral("Form5"), &forms().Form5.get()}, {QStringLiteral("frmAbout"), &forms().frmAbout.get()}};
        return windows.value(name);
    }

    // Writes the consistent database and a settings file holding titleWord, then starts the
    // program and returns whether start-up succeeded.
    bool startIn(const QString &titleWord)
    {
        Fixture::writeConsistent(state->folder().path());
        state->writeSetting(titleWord);
        return state->startUp();
    }

private slots:
    void init() { state = std::make_unique<ProgramState>(); }
    void cleanup() { state.reset(); }

    void startUpAppliesTheRememberedLanguage_data()
    {
        QTest::addColumn<QString>("setting"); // "-" for no settings file
        QTest::addColumn<QStringList>("expectedCaptions");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<QString>("readerText");
        QTest::addColumn<QByteArray>("settingAfter");

        // Only the exact words "Divet" and "Dovet" select a language; a different case, a trailing
        // space, an empty word or no file at all leaves the defined captions, an empty list and
        // the reader's own text, and the stored word stays as it was written.
        QTest::newRow("Divet") << "Divet" << TurkishCaptions << suraNames(Fixture::turkishName)
                               << "" << settingRecord("Divet");
        QTest::newRow("Dovet") << "Dovet" << EnglishCaptions << suraNames(Fixture::englishName)
                               << "" << settingRecord("Dovet");
        QTest::newRow("other case") << "divet" << DefinedCaptions << QStringList() << "RichTextBox1"
                                    << settingRecord("divet");
        QTest::newRow("trailing space") << "Divet " << DefinedCaptions << QStringList()
                                        << "RichTextBox1" << settingRecord("Divet ");
        QTest::newRow("empty word") << "" << DefinedCaptions << QStringList() << "RichTextBox1"
                                    << settingRecord("");
        QTest::newRow("no settings file") << "-" << DefinedCaptions << QStringList()
                                          << "RichTextBox1" << QByteArray();
    }
    void startUpAppliesTheRememberedLanguage()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, expectedCaptions);
        QFETCH(QStringList, expectedRows);
        QFETCH(QString, readerText);
        QFETCH(QByteArray, settingAfter);
        Fixture::writeConsistent(state->folder().path());
        // "-" writes no settings file, so start-up has to create one.
        if (setting != "-")
            state->writeSetting(setting);

        QVERIFY(state->startUp());

        QVERIFY(suraList().isVisible() && reader().isVisible());
        QCOMPARE(captions(), expectedCaptions);
        QCOMPARE(listRows(), expectedRows);
        QCOMPARE(suraList().List1->selectedRow(), -1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), readerText);
        QVERIFY(state->settingExists());
        // Only the file's leading bytes, as many as the expected record has, are compared; with no
        // settings file that record is empty, so the check passes whatever start-up wrote, and
        // settingExists above still requires that a file was made.
        QCOMPARE(state->readSetting().left(settingAfter.size()), settingAfter);
        // When no language is chosen, the verse store must hold nothing.
        if (expectedRows.isEmpty())
            QCOMPARE(TextStore::texts().VerseText(1), QString()); // nothing loaded
    }

    void screenReadersHearTheActiveLanguage_data()
    {
        QTest::addColumn<QString>("control"); // window.control
        QTest::addColumn<int>("text");        // QAccessible::Name or Description
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<QString>("english");
        // Most rows check the accessible name; the count and web-line rows check the description
        // instead.
        const int name = QAccessible::Name;
        QTest::newRow("sura list") << "Form1.List1" << name << "Sure listesi" << "Sura list";
        QTest::newRow("unseen picture") << "Form1.Picon" << name << "Divet simgesi" << "Divet icon";
        QTest::newRow("reader") << "Form2.RichTextBox1" << name << "Ayet" << "Verse";
        QTest::newRow("information") << "Form3.Text1" << name << "Sure bilgisi" << "Sura information";
        QTest::newRow("search box") << "Form5.Text1" << name << "Aranacak kelime" << "Text to search for";
        QTest::newRow("â") << "Form5.Command1" << name << "â harfini ekle" << "Add the letter â";
        QTest::newRow("Ara") << "Form5.Command2" << name << "Ara" << "Search";
        QTest::newRow("results") << "Form4.List1" << name << "Bulunan ayetler" << "Verses found";
        QTest::newRow("result verse") << "Form4.Text1" << name << "Seçilen ayet" << "Selected verse";
        QTest::newRow("count") << "Form4.Label1" << int(QAccessible::Description)
                               << "Bulunan ayet sayısı" << "Number of verses found";
        // Its caption "Form2" is never shown.
        QTest::newRow("About window") << "frmAbout" << name << "Divet Hakkında" << "About Divet";
        QTest::newRow("photograph") << "frmAbout.Image2" << name << "Manzara fotoğrafı"
                                    << "Photograph of a landscape";
        QTest::newRow("web line") << "frmAbout.Label4" << int(QAccessible::Description)
                                  << "Enter ya da boşluk tuşu adresi tarayıcıda açar"
                                  << "Enter or Space opens the address in the web browser";
    }
    void screenReadersHearTheActiveLanguage()
    {
        QFETCH(QString, control);
        QFETCH(int, text);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        QVERIFY(startIn(QStringLiteral("Divet")));
        // A one-record information file keeps the information window's load from raising an error
        // when openEveryWindow opens it.
        state->folder().writeFile(QStringLiteral("sureler.dat"), QByteArray("Giris<"));
        // Opens every window each time it is called, so windows that were unloaded are created
        // again, then follows the "window.control" path to the widget; "(not found)" makes a
        // missing widget fail the comparison with a readable value.
        const auto spoken = [&] {
            openEveryWindow();
            const QStringList path = control.split(QLatin1Char('.'));
            // A path with a single part names the window itself, as in the "frmAbout" row.
            QWidget *widget = path.size() == 1 ? window(path.first())
                                               : window(path.first())->findChild<QWidget *>(path.last());
            QAccessibleInterface *face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
            return face ? face->text(QAccessible::Text(text)) : QStringLiteral("(not found)");
        };

        QCOMPARE(spoken(), turkish);
        chooseMenuItem(reader().MEng);
        QCOMPARE(spoken(), english); // renamed in every open window
        forms().Form3.unload();
        forms().Form4.unload();
        forms().Form5.unload();
        forms().frmAbout.unload();
        // Unloading defers each window's deletion, so the deferred deletions are run before
        // spoken() loads fresh copies of the windows.
        flushDeletions();
        QCOMPARE(spoken(), english); // created afresh under English
        chooseMenuItem(reader().MTrk);
        QCOMPARE(spoken(), turkish);
        // Neither switch may raise an error message.
        QVERIFY(state->messages.isEmpty());
    }

    void screenReadersReadTheShownVerse()
    {
        QVERIFY(startIn(QStringLiteral("Dovet")));
        // Row 2 is sura 3, and after one F2 press the reader must show its verse 2.
        clickRow(2);
        QVERIFY(activate(&reader()));
        pressKey(Qt::Key_F2);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(reader().RichTextBox1);
        QAccessibleTextInterface *text = box ? box->textInterface() : nullptr;
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), Fixture::englishVerse(3, 2));
    }

    void switchingWhileAVerseIsShownResetsTheReading()
    {
        QVERIFY(startIn(QStringLiteral("Divet")));
        clickRow(4);
        QVERIFY(activate(&reader()));
        pressKey(Qt::Key_F2);
        pressKey(Qt::Key_F2);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::turkishVerse(5, 3));
        Form5 &dialog = forms().Form5.get();
        dialog.Text1->setText(QStringLiteral("tr 2:"));
        dialog.Command2_Click(); // every verse of sura 2
        // The counts are indexed from zero, so index 1 holds the verse count of sura 2.
        const int hits = Fixture::verseCounts()[1];
        Form4 &results = forms().Form4.get();
        QCOMPARE(int(results.Hits.HitTotal), hits);
        const QString firstLine = results.List1->text(0);

        chooseMenuItem(reader().MEng);

        QCOMPARE(captions(), EnglishCaptions);
        QCOMPARE(reader().RichTextBox1->toPlainText(), QString());
        QCOMPARE(listRows(), suraNames(Fixture::englishName));
        QCOMPARE(suraList().List1->selectedRow(), -1);
        // The switch also resets the reader's position within the sura to zero.
        QCOMPARE(reader().VerseOffset, 0);
        // The texts are reloaded in English, so verse 1 is now sura 1's first English verse.
        QCOMPARE(TextStore::texts().VerseText(1), Fixture::englishVerse(1, 1));
        // Only the file's first seven bytes are compared, so bytes after the record don't matter.
        QCOMPARE(state->readSetting().left(7), settingRecord("Dovet"));
        // The search and its results are not the switch's business.
        QCOMPARE(dialog.SearchTerm, QStringLiteral("tr 2:"));
        QCOMPARE(int(results.Hits.HitTotal), hits);
        QCOMPARE(int(results.Hits.HitVerse(1)), Fixture::firstVerse(2));
        QCOMPARE(results.List1->count(), hits);
        QCOMPARE(results.List1->text(0), firstLine);

        clickRow(4);
        // A new click reads under English, so the reader's caption now starts with "Dovet" and
        // "Sura".
        QCOMPARE(reader().windowTitle(), QStringLiteral("Dovet - Sura 5- 120"));
    }

    void choosingTheActiveLanguageAgainReloadsEverything()
    {
        QVERIFY(startIn(QStringLiteral("Divet")));
        clickRow(2);
        // The database on disk changes after start-up, so the values below can only come from a
        // fresh load.
        Fixture().withCell(1, "Ayet", "changed on disk").withCell(1, "sure", "Yeni").write(state->folder().path());

        // Choosing the language already active is not skipped: the selection, the reader's text
        // and its title are reset, and verses and names are read again from disk.
        chooseMenuItem(reader().MTrk);

        QCOMPARE(suraList().List1->selectedRow(), -1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), QString());
        QCOMPARE(reader().windowTitle(), QStringLiteral("Divet"));
        QCOMPARE(TextStore::texts().VerseText(1), QStringLiteral("changed on disk"));
        QStringList names = suraNames(Fixture::turkishName);
        // The first sura's name now comes from the changed cell.
        names[0] = QStringLiteral("Yeni");
        QCOMPARE(listRows(), names);
    }

    void choosingALanguageFromNoLanguageLoadsAndStoresIt()
    {
        // "nothing" is neither title word, so start-up leaves the list empty and loads no
        // language.
        QVERIFY(startIn(QStringLiteral("nothing")));
        QCOMPARE(suraList().List1->count(), 0);

        chooseMenuItem(reader().MTrk);

        QCOMPARE(captions(), TurkishCaptions);
        QCOMPARE(suraList().List1->count(), 114);
        QCOMPARE(state->readSetting().left(7), settingRecord("Divet"));
    }

    // A medium with no room left takes no new file, but the record written
    // over the old one in place: the program starts and switches.
    void startUpAndSwitchOnAFullMedium()
    {
        Fixture::writeConsistent(state->folder().path());
        state->writeSettingASaveWouldRewrite(QStringLiteral("Dovet"));
        // Held as a local, so the fault covers both start-up and the switch below.
        const SettingsDiskFault fullMedium(SettingsDiskFault::NoRoom);

        QVERIFY(state->startUp());
        QCOMPARE(captions(), EnglishCaptions);
        QCOMPARE(state->readSetting(), settingRecord("Dovet"));

        chooseMenuItem(reader().MTrk);
        QCOMPARE(captions(), TurkishCaptions);
        QCOMPARE(state->readSetting(), settingRecord("Divet"));
        QVERIFY(state->messages.isEmpty());
        QVERIFY(!ProgramEnd::exitStatus());
    }

    // A first start where divet.dat can't even be created (a medium with no
    // free inode) starts with no language; a switch then loads the language
    // and ends on the save while the medium still takes no new file.
    void firstStartOnAMediumWithNoNewFile_data()
    {
        QTest::addColumn<bool>("faultLasts");
        QTest::newRow("the fault lasts: the switch ends with 75") << true;
        QTest::newRow("room made before the switch: it is saved") << false;
    }
    void firstStartOnAMediumWithNoNewFile()
    {
        QFETCH(bool, faultLasts);
        Fixture::writeConsistent(state->folder().path());
        // Held in a unique_ptr so that it can be removed before the switch when the fault is not
        // meant to last.
        auto noNewFile = std::make_unique<SettingsDiskFault>(SettingsDiskFault::NoNewFile);

        QVERIFY(state->startUp());
        QVERIFY(suraList().isVisible() && reader().isVisible());
        QCOMPARE(captions(), DefinedCaptions);
        QCOMPARE(suraList().List1->count(), 0);
        // Start-up cannot create divet.dat, yet it must still show both windows without an error.
        QVERIFY(!state->settingExists());
        QVERIFY(state->messages.isEmpty());

        if (!faultLasts)
            noNewFile.reset();
        chooseMenuItem(reader().MTrk);

        // The settings file exists only if the fault was removed before the switch.
        QCOMPARE(state->settingExists(), !faultLasts);
        if (faultLasts) {
            QCOMPARE(state->messages.size(), 1);
            // The single message must name error 75 first and the path of divet.dat last.
            QVERIFY2(state->messages.first().startsWith(QStringLiteral("Run-time error '75'")),
                     qPrintable(state->messages.first()));
            QVERIFY2(state->messages.first().endsWith(state->folder().file(QStringLiteral("divet.dat"))),
                     qPrintable(state->messages.first()));
            QVERIFY(ProgramEnd::exitStatus().value_or(0) != 0);
        } else {
            QVERIFY(state->messages.isEmpty());
            QCOMPARE(captions(), TurkishCaptions);
            QCOMPARE(state->readSetting(), settingRecord("Divet"));
        }
    }

    void aFailedSwitchEndsTheProgramAndKeepsTheSetting()
    {
        QVERIFY(startIn(QStringLiteral("Divet")));
        // Removing the database before the switch makes the reload fail.
        QVERIFY(QFile::remove(state->folder().file(QStringLiteral("divette.mdb"))));

        chooseMenuItem(reader().MEng);

        QCOMPARE(state->messages.size(), 1);
        QVERIFY(ProgramEnd::exitStatus().value_or(0) != 0);
        // The failed switch must not have stored "Dovet": the setting still names Turkish.
        QCOMPARE(state->readSetting().left(7), settingRecord("Divet"));
    }
};

DIVET_GUI_TEST_MAIN(ControllerTest)
#include "controller_test.moc"
