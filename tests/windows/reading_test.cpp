// Choosing a sura in the sura list and walking its verses in the reader.

#include "tests/common/fixturedatabase.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "textdata/textstore.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/listbox.h"

#include <QClipboard>
#include <QTextEdit>

using Fixture = FixtureDatabase;

// Each test gets a fresh ProgramState in init(), so its folder, windows and text store never leak
// into the next test. Sura list rows are zero-based: row r shows sura r + 1.
class ReadingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramState> state;

    // Starts the program in Turkish, or the language of the title word,
    // over the given database.
    bool start(const FixtureDatabase &database = FixtureDatabase(),
               const QString &titleWord = QStringLiteral("Divet"))
    {
        // The database and the setting must already be in the folder when startUp() runs, because
        // start-up reads both.
        database.write(state->folder().path());
        state->writeSetting(titleWord);
        return state->startUp();
    }

    static QString shownText() { return reader().RichTextBox1->toPlainText(); }
    static QString readerCaption() { return reader().windowTitle(); }

    // F1 / F2 pressed in the active reader.
    static void pressInReader(Qt::Key key, int times = 1)
    {
        // A key press goes to whichever window is active, and function keys act only while the
        // reader is active. Activating the reader first makes each press count.
        QVERIFY(activate(&reader()));
        for (int i = 0; i < times; ++i)
            pressKey(key);
    }

private slots:
    void init() { state = std::make_unique<ProgramState>(); }
    void cleanup() { state.reset(); }

    void choosingARowShowsItsFirstVerseAndCaption_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("caption");
        // The caption is the title word, the sura's name, then that sura's count. Sura 1 has 7
        // verses, so it gives "Divet - Sure 1- 7".
        QTest::newRow("first row") << 0 << Fixture::turkishVerse(1, 1) << "Divet - Sure 1- 7";
        QTest::newRow("second row") << 1 << Fixture::turkishVerse(2, 1) << "Divet - Sure 2- 286";
        QTest::newRow("last row") << 113 << Fixture::turkishVerse(114, 1) << "Divet - Sure 114- 6";
    }
    void choosingARowShowsItsFirstVerseAndCaption()
    {
        QFETCH(int, row);
        QFETCH(QString, verse);
        QFETCH(QString, caption);
        QVERIFY(start());
        QVERIFY(activate(&suraList()));

        clickRow(row);

        QCOMPARE(shownText(), verse);
        QCOMPARE(readerCaption(), caption);
        // Choosing a sura always starts it at its first verse, offset 0.
        QCOMPARE(reader().VerseOffset, 0);
        QVERIFY(QTest::qWaitForWindowActive(&reader()));
        // Choosing a row hands the keyboard to the reader's text box, so the next key press acts
        // there.
        QCOMPARE(QApplication::focusWidget(), reader().RichTextBox1);
    }

    void captionCountTakesItsSign_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::newRow("positive") << 12 << "Divet - Sure 1- 12";
        QTest::newRow("zero") << 0 << "Divet - Sure 1- 0";
        // The space before the count is where its sign goes: 12 gives "- 12", while -3 fills that
        // place and gives "--3".
        QTest::newRow("negative") << -3 << "Divet - Sure 1--3";
    }
    void captionCountTakesItsSign()
    {
        QFETCH(int, count);
        QFETCH(QString, caption);
        // The caption's count comes from the stored Length cell, not from the verses actually
        // present, so a count of 0 or -3 still appears as written.
        QVERIFY(start(FixtureDatabase().withCell(1, QStringLiteral("Length"), count)));
        clickRow(0);
        QCOMPARE(readerCaption(), caption);
    }

    void paddedNamesShowTrimmedInListAndCaption()
    {
        QVERIFY(start(FixtureDatabase().withPaddedNames()));
        QCOMPARE(suraList().List1->text(4), QStringLiteral("Sure 5"));
        clickRow(4);
        QCOMPARE(readerCaption(), QStringLiteral("Divet - Sure 5- 120"));
        // The list and the caption trim the name, but the text store keeps the padded name as
        // stored.
        QCOMPARE(TextStore::texts().SuraName(5), Fixture::turkishName(5, true)); // kept as stored
    }

    void arrowKeysChooseAndTheNextKeyGoesToTheReader()
    {
        QVERIFY(start());
        QVERIFY(activate(&suraList()));
        QCOMPARE(QApplication::focusWidget(), suraList().List1);

        // With no row selected yet, Down picks row 0. It shows that sura's first verse and
        // activates the reader.
        pressKey(Qt::Key_Down); // nothing selected yet: the first row
        QCOMPARE(suraList().List1->selectedRow(), 0);
        QCOMPARE(shownText(), Fixture::turkishVerse(1, 1));
        QVERIFY(QTest::qWaitForWindowActive(&reader()));

        // The reader is active now, so this Down never reaches the list.
        pressKey(Qt::Key_Down); // lands in the reader, not in the list
        QCOMPARE(suraList().List1->selectedRow(), 0);
        QCOMPARE(shownText(), Fixture::turkishVerse(1, 1));

        // Each arrow press in the list must be preceded by activating the list again, since
        // choosing a row moves activity to the reader.
        QVERIFY(activate(&suraList()));
        pressKey(Qt::Key_Down);
        QCOMPARE(suraList().List1->selectedRow(), 1);
        QCOMPARE(shownText(), Fixture::turkishVerse(2, 1));
        QCOMPARE(readerCaption(), QStringLiteral("Divet - Sure 2- 286"));

        QVERIFY(activate(&suraList()));
        pressKey(Qt::Key_Up);
        QCOMPARE(suraList().List1->selectedRow(), 0);
        QCOMPARE(readerCaption(), QStringLiteral("Divet - Sure 1- 7"));
    }

    void enterChoosesTheRowWithTheFocusFrame_data()
    {
        QTest::addColumn<bool>("switched"); // to English, a sura chosen before
        QTest::newRow("at start-up") << false;
        QTest::newRow("after a language switch") << true;
    }
    void enterChoosesTheRowWithTheFocusFrame()
    {
        QFETCH(bool, switched);
        QVERIFY(start());
        if (switched) {
            clickRow(3);
            chooseMenuItem(reader().MEng);
            // Switching the language clears the list's selection. Enter must still pick row 0, the
            // row with the focus frame, and show it in the new language.
            QCOMPARE(suraList().List1->selectedRow(), -1);
        }
        QVERIFY(activate(&suraList()));
        QCOMPARE(QApplication::focusWidget(), suraList().List1);

        pressKey(Qt::Key_Return);

        QCOMPARE(suraList().List1->selectedRow(), 0);
        QCOMPARE(shownText(), switched ? Fixture::englishVerse(1, 1) : Fixture::turkishVerse(1, 1));
        QCOMPARE(readerCaption(), switched ? QStringLiteral("Dovet - Sura 1- 7") : QStringLiteral("Divet - Sure 1- 7"));
        QVERIFY(QTest::qWaitForWindowActive(&reader()));
    }

    void theChosenRowCannotBeUnselected()
    {
        QVERIFY(start());
        clickRow(3);
        // Neither a Ctrl-click on the chosen row nor Ctrl+Space (next) takes away its selection.
        clickRow(3, Qt::ControlModifier);
        QCOMPARE(suraList().List1->selectedRow(), 3);
        QVERIFY(activate(&suraList()));
        pressKey(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(suraList().List1->selectedRow(), 3);

        pressInReader(Qt::Key_F2);
        // F2 moving from verse 1 to verse 2 of sura 4 shows that the kept selection still drives
        // the reader.
        QCOMPARE(shownText(), Fixture::turkishVerse(4, 2));
    }

    void walkingStopsAtBothEndsOfTheSura_data()
    {
        QTest::addColumn<int>("sura");
        QTest::newRow("seven verses") << 1;
        QTest::newRow("three verses") << 108;
    }
    void walkingStopsAtBothEndsOfTheSura()
    {
        QFETCH(int, sura);
        // verseCounts() is indexed from 0. For sura 1 the count is 7: six F2 presses go from verse
        // 1 to verse 7 (offset 6), and two more stay on verse 7. Then five F1 presses reach verse
        // 2, and three more stop at verse 1.
        const int count = Fixture::verseCounts()[sura - 1];
        const QString caption = QStringLiteral("Divet - Sure %1- %2").arg(sura).arg(count);
        QVERIFY(start());
        clickRow(sura - 1);

        pressInReader(Qt::Key_F2, count - 1);
        QCOMPARE(shownText(), Fixture::turkishVerse(sura, count));
        QCOMPARE(reader().VerseOffset, count - 1);
        pressInReader(Qt::Key_F2, 2);
        QCOMPARE(shownText(), Fixture::turkishVerse(sura, count));
        QCOMPARE(readerCaption(), caption);

        pressInReader(Qt::Key_F1, count - 2);
        QCOMPARE(shownText(), Fixture::turkishVerse(sura, 2));
        pressInReader(Qt::Key_F1, 3);
        QCOMPARE(shownText(), Fixture::turkishVerse(sura, 1));
        QCOMPARE(reader().VerseOffset, 0);
        QCOMPARE(readerCaption(), caption);
    }

    void aOneVerseSuraOnlyRewritesTheCaption()
    {
        QVERIFY(start(FixtureDatabase().withCell(108, QStringLiteral("Length"), 1)));
        clickRow(107);
        // The caption is cleared so the test can see that a press which leaves the verse unchanged
        // still writes the caption again.
        reader().setWindowTitle(QString());

        pressInReader(Qt::Key_F2);
        QCOMPARE(shownText(), Fixture::turkishVerse(108, 1));
        QCOMPARE(readerCaption(), QStringLiteral("Divet - Sure 108- 1"));

        reader().setWindowTitle(QString());
        pressInReader(Qt::Key_F1);
        QCOMPARE(shownText(), Fixture::turkishVerse(108, 1));
        QCOMPARE(readerCaption(), QStringLiteral("Divet - Sure 108- 1"));
    }

    void walkingUsesTheSurasFirstVerseNumber()
    {
        // Sura 2 starts at verse number 8 (sura 1 has 7 verses).
        QVERIFY(start());
        // Sura 2's verses are numbered on from sura 1's seven. Three F2 presses from global verse
        // 8 reach 11, and one F1 press comes back to 10.
        QCOMPARE(TextStore::texts().SuraFirst(1), 8);
        clickRow(1);
        pressInReader(Qt::Key_F2, 3);
        QCOMPARE(shownText(), Fixture::turkishVerseText(11));
        pressInReader(Qt::Key_F1);
        QCOMPARE(shownText(), Fixture::turkishVerseText(10));
    }

    // The caption starts with the title word; before any language is
    // applied, with the word the setting file holds.
    void withoutSelectionTheKeysOnlyRewriteTheCaption_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("caption"); // at start-up
        QTest::addColumn<QString>("text");    // in the reader
        QTest::newRow("Turkish") << "Divet" << "Divet" << "";
        QTest::newRow("English") << "Dovet" << "Dovet" << "";
        // A setting word that matches no language in exact case, or an empty one, applies no
        // language. The caption then shows "Divet" and the box keeps its own text, "RichTextBox1".
        QTest::newRow("no language: a word in other case") << "divet" << "Divet" << "RichTextBox1";
        QTest::newRow("no language: an empty word") << "" << "Divet" << "RichTextBox1";
    }
    void withoutSelectionTheKeysOnlyRewriteTheCaption()
    {
        QFETCH(QString, setting);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QVERIFY(start(FixtureDatabase(), setting));
        QCOMPARE(readerCaption(), caption);

        pressInReader(Qt::Key_F2);
        // With no sura chosen, the caption is built from the setting word, an empty name and a
        // count of 0. For example, "Dovet" gives "Dovet - - 0", and an empty word gives " - - 0".
        QCOMPARE(readerCaption(), setting + QStringLiteral(" - - 0"));
        QCOMPARE(shownText(), text);

        // Cleared again so the test can see that F1 also writes the caption again.
        reader().setWindowTitle(QString());
        pressInReader(Qt::Key_F1);
        QCOMPARE(readerCaption(), setting + QStringLiteral(" - - 0"));
        QCOMPARE(shownText(), text);
    }

    void choosingAnotherSuraStartsItAtItsFirstVerse()
    {
        QVERIFY(start());
        clickRow(2);
        pressInReader(Qt::Key_F2, 4);
        QCOMPARE(reader().VerseOffset, 4);

        clickRow(6);
        QCOMPARE(reader().VerseOffset, 0);
        QCOMPARE(shownText(), Fixture::turkishVerse(7, 1));
        pressInReader(Qt::Key_F2);
        QCOMPARE(shownText(), Fixture::turkishVerse(7, 2));
    }

    void copyingWithoutASelectionTakesTheVerseAndItsReference_data()
    {
        QTest::addColumn<QString>("titleWord");
        QTest::addColumn<QString>("suraName"); // stored for the sura, unless empty
        QTest::addColumn<int>("sura");
        QTest::addColumn<int>("nextPresses");
        QTest::addColumn<QString>("copied");
        // After 25 F2 presses from verse 2:1, the reader shows 2:26. The copy is followed by the
        // sura's name (here the stored default "Sure 2") and 2:26 in brackets.
        QTest::newRow("Turkish") << "Divet" << "" << 2 << 25 << "tr 2:26 (Sure 2 2:26)";
        QTest::newRow("English") << "Dovet" << "" << 2 << 25 << "en 2:26 (Sura 2 2:26)";
        // A bracketed part at the end of the name is left out, while the row below keeps brackets
        // that sit inside the name.
        QTest::newRow("English, the meaning in brackets left out")
            << "Dovet" << "Al-Baqarah (The Cow)" << 2 << 25 << "en 2:26 (Al-Baqarah 2:26)";
        QTest::newRow("Turkish, spaces around the name") << "Divet" << "  Bakara " << 2 << 0 << "tr 2:1 (Bakara 2:1)";
        QTest::newRow("brackets inside the name kept") << "Divet" << "A (B) C" << 3 << 0 << "tr 3:1 (A (B) C 3:1)";
        QTest::newRow("the last verse") << "Divet" << "" << 114 << 5 << "tr 114:6 (Sure 114 114:6)";
    }
    void copyingWithoutASelectionTakesTheVerseAndItsReference()
    {
        QFETCH(QString, titleWord);
        QFETCH(QString, suraName);
        QFETCH(int, sura);
        QFETCH(int, nextPresses);
        QFETCH(QString, copied);
        FixtureDatabase database;
        // The name column is "sure" in the Turkish texts and "Sura" in the English ones.
        if (!suraName.isEmpty())
            database.withCell(sura, titleWord == "Divet" ? QStringLiteral("sure") : QStringLiteral("Sura"), suraName);
        QVERIFY(start(database, titleWord));
        clickRow(sura - 1);
        pressInReader(Qt::Key_F2, nextPresses);
        // Filling the clipboard first means an unchanged "before" would show that nothing was
        // copied.
        QApplication::clipboard()->setText(QStringLiteral("before"));

        pressKey(Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void copyingASelectionTakesTheSelection()
    {
        QVERIFY(start());
        clickRow(1);
        pressInReader(Qt::Key_F2, 25);
        QCOMPARE(QApplication::focusWidget(), reader().RichTextBox1);
        // End, then four Shift+Left presses, select the last four characters of verse 2:26, which
        // the expected copy gives as "2:26".
        pressKey(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            pressKey(Qt::Key_Left, Qt::ShiftModifier);

        pressKey(Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2:26"));
    }

    void copyingWithoutAChosenSuraCopiesNothing()
    {
        QVERIFY(start());
        QVERIFY(activate(&reader()));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        pressKey(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void functionKeysActOnlyWhileTheReaderIsActive()
    {
        QVERIFY(start());
        clickRow(1);
        pressInReader(Qt::Key_F2);
        const QString verse = shownText();
        const QString caption = readerCaption();

        // A window outside the program, and the sura list, both take F2 and F1 without effect.
        // VerseOffset stays at 1, from the single F2 pressed earlier in the reader.
        QWidget other;
        other.show();
        for (QWidget *window : {static_cast<QWidget *>(&suraList()), &other}) {
            QVERIFY(activate(window));
            pressKey(Qt::Key_F2);
            pressKey(Qt::Key_F1);
            QCOMPARE(shownText(), verse);
            QCOMPARE(readerCaption(), caption);
            QCOMPARE(reader().VerseOffset, 1);
        }
    }
};

DIVET_GUI_TEST_MAIN(ReadingTest)
#include "reading_test.moc"
