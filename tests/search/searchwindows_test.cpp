// The search dialog and the results window, driven as the user does: F4 in
// the reader, a term typed, Enter or "Ara", a click on a result line.

#include "tests/common/fixturedatabase.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"
#include "tests/common/screenplacement.h"

#include "search/form4.h"
#include "search/form5.h"
#include "textdata/textstore.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/commandbutton.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"

#include <QAccessible>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

using Fixture = FixtureDatabase;

namespace {

// The two ways a search is started from the dialog: Enter in the term box or a click on the "Ara"
// button.
enum class Start { Enter, AraButton };

// The open search dialog or result window; get() alone would load a window
// that never opened, so a missing one fails the test.
Form5 &dialog()
{
    if (!forms().Form5.isLoaded())
        QTest::qFail("the search dialog is not open", __FILE__, __LINE__);
    return forms().Form5.get();
}

Form4 &results()
{
    if (!forms().Form4.isLoaded())
        QTest::qFail("the result window is not open", __FILE__, __LINE__);
    return forms().Form4.get();
}

// The text of every line in the results list, top to bottom.
QStringList listedLines()
{
    QStringList lines;
    for (int row = 0; row < results().List1->count(); ++row)
        lines.append(results().List1->text(row));
    return lines;
}

// Clicks the centre of line `row`; scrolling first puts the line on screen so its rectangle can be
// hit.
void clickLine(int row)
{
    ListBox *list = results().List1;
    const QModelIndex line = list->model()->index(row, 0);
    // QVERIFY2 returns from this function on failure, so no click is sent for a row that does not
    // exist.
    QVERIFY2(line.isValid(), "no such line");
    list->scrollTo(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(line).center());
}

// A key pressed on `target` and held: its press, the presses that the
// key's repeat sends on while it is down, and its release. The repeats go
// to the widget the key went down on, so a button that acted on each of
// them would show it.
void holdKey(QWidget *target, Qt::Key key, int repeats)
{
    // Return and Enter carry "\r" as their text, as real key events do; other keys carry none.
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
    for (int press = 0; press <= repeats; ++press) {
        // Every press after the first is marked as auto-repeat.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, press > 0);
        QApplication::sendEvent(target, &event);
    }
    // The release is sent once, without the auto-repeat mark.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void doubleClickLine(int row)
{
    ListBox *list = results().List1;
    const QModelIndex line = list->model()->index(row, 0);
    QVERIFY2(line.isValid(), "no such line");
    list->scrollTo(line);
    // Through the window, as the window system reports the two clicks:
    // Qt makes the double click of them.
    QWidget *window = list->window();
    // The position is mapped from the list's viewport to the window, since the clicks are sent to
    // the window.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       list->viewport()->mapTo(window, list->visualRect(line).center()));
}

// The verse shown in the results window's text box.
QString shownVerse()
{
    return results().Text1->toPlainText();
}

// An English verse as short as the data pack's shortest: its line fits in
// the results list.
const QString ShortEnglishVerse = QStringLiteral("3. Indeed, your enemy is the one cut off.");

// Counts the tooltip requests that reach a widget: Qt sends one once the
// mouse has rested on it.
class ToolTipRequests : public QObject {
public:
    // The filter is installed on construction and counts from then on.
    explicit ToolTipRequests(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++count;
        // Returning false lets the tooltip event go on to the widget, so the tooltip itself still
        // appears.
        return false;
    }
};

// Rests the mouse on line `row` of `list` until Qt asks for a tooltip, and
// gives the text of the tooltip then shown: "" when none is.
QString hoverTip(ListBox *list, int row)
{
    // Waits for any tooltip from an earlier hover to hide, so that it is not read as this line's.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("an earlier tooltip stayed");
    const QModelIndex line = list->model()->index(row, 0);
    list->scrollTo(line);
    // Tooltip requests reach the viewport, not the list itself.
    ToolTipRequests requests(list->viewport());
    QWidget *window = list->window();
    // In over the window's edge first, as a real mouse comes: the move that
    // enters a window only enters it.
    QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
    QTest::mouseMove(window->windowHandle(), list->viewport()->mapTo(window, list->visualRect(line).center()));
    // Waits until Qt has asked the viewport for a tooltip, so the answer below reflects this
    // hover.
    if (!QTest::qWaitFor([&] { return requests.count > 0; }))
        return QStringLiteral("no tooltip was asked for");
    // A request answered with no tooltip means the line needs none: the empty string.
    if (!QToolTip::isVisible())
        return {};
    QTextDocument shown;
    // The tooltip text may be rich text; reading it through a QTextDocument gives the plain text a
    // user sees.
    shown.setHtml(QToolTip::text());
    return shown.toPlainText();
}

} // namespace

class SearchWindowsTest : public QObject {
    Q_OBJECT

private:
    // A fresh program state for each test, made in init() and dropped in cleanup().
    std::unique_ptr<ProgramState> state;

    // Writes the fixture database and a setting with the given title word into the state's folder,
    // then starts the program, returning whether start-up succeeded.
    bool start(const QString &titleWord = QStringLiteral("Divet"),
               const FixtureDatabase &database = FixtureDatabase())
    {
        database.write(state->folder().path());
        state->writeSetting(titleWord);
        return state->startUp();
    }

    // F4 in the reader.
    static Form5 &openDialog()
    {
        // qFatal ends the whole test run, not just this test, when the reader cannot be made
        // active.
        if (!activate(&reader()))
            qFatal("reader not active");
        pressKey(Qt::Key_F4);
        return dialog();
    }

    // Types the term into the open dialog and starts the search.
    static void search(const QString &term, Start how = Start::Enter)
    {
        // The term is set directly, not typed, then the search starts the chosen way; "Ara" is
        // Command2.
        Form5 &form = openDialog();
        form.Text1->setText(term);
        if (how == Start::Enter)
            QTest::keyClick(form.Text1, Qt::Key_Return);
        else
            QTest::mouseClick(form.Command2, Qt::LeftButton);
    }

private slots:
    void init() { state = std::make_unique<ProgramState>(); }
    void cleanup() { state.reset(); }

    // The dialog must look the same whichever title word is set.
    void dialogOpensEmptyWithTheTermBoxFocused_data()
    {
        QTest::addColumn<QString>("titleWord");
        QTest::newRow("Turkish") << "Divet";
        QTest::newRow("English") << "Dovet";
    }
    // The dialog opens with an empty term, centred, the term box focused, and Tab running from the
    // box to Command1 and then Command2.
    void dialogOpensEmptyWithTheTermBoxFocused()
    {
        QFETCH(QString, titleWord);
        QVERIFY(start(titleWord));
        Form5 &form = openDialog();
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Aranacak Kelime"));
        QCOMPARE(form.Text1->text(), QString());
        QVERIFY(isCentredOnScreen(form));

        QVERIFY(activate(&form));
        QCOMPARE(QApplication::focusWidget(), form.Text1);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Command1);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Command2);
    }

    void letterButtonAppendsAtTheEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("result");
        // Command1 adds "â" at the end of the term whatever the caret position or selection, and
        // gives the focus back to the box.
        QTest::newRow("three on an empty box") << "" << 0 << false << 3 << "âââ";
        QTest::newRow("caret at the start") << "ab" << 0 << false << 1 << "abâ";
        QTest::newRow("selection not replaced") << "ab" << 0 << true << 1 << "abâ";
    }
    void letterButtonAppendsAtTheEnd()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, selectAll);
        QFETCH(int, clicks);
        QFETCH(QString, result);
        QVERIFY(start());
        Form5 &form = openDialog();
        QVERIFY(activate(&form));
        form.Text1->setText(text);
        form.Text1->setCursorPosition(caret);
        if (selectAll)
            form.Text1->selectAll();

        for (int click = 0; click < clicks; ++click)
            QTest::mouseClick(form.Command1, Qt::LeftButton);

        QCOMPARE(form.Text1->text(), result);
        QCOMPARE(QApplication::focusWidget(), form.Text1);
    }

    // Empty and one-space terms are refused; two spaces are a real term, as
    // lettersMatchIgnoringCase shows.
    void refusedTermSearchesNothing_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<Start>("how");
        QTest::newRow("empty, Enter") << "" << Start::Enter;
        QTest::newRow("empty, Ara") << "" << Start::AraButton;
        QTest::newRow("one space, Enter") << " " << Start::Enter;
        QTest::newRow("one space, Ara") << " " << Start::AraButton;
    }
    // A refused term leaves the dialog open and the results hidden, but is still kept as the
    // dialog's SearchTerm.
    void refusedTermSearchesNothing()
    {
        QFETCH(QString, term);
        QFETCH(Start, how);
        QVERIFY(start());

        search(term, how);
        QVERIFY(dialog().isVisible());
        QVERIFY(!results().isVisible());
        QCOMPARE(dialog().SearchTerm, term);

        // After a search with hits: the list is emptied, the count stays.
        search(QStringLiteral("tr 2:28"));
        QCOMPARE(results().Label1->text(), QStringLiteral("8"));
        // A refused term after that search empties the list and the stored hits but leaves the
        // count label at "8".
        search(term, how);
        QVERIFY(dialog().isVisible());
        QCOMPARE(results().List1->count(), 0);
        QCOMPARE(results().Label1->text(), QStringLiteral("8"));
        QCOMPARE(int(results().Hits.HitTotal), 0);
        QCOMPARE(int(results().Hits.HitVerse(1)), 0);
    }

    void hitsAreListedUnderTheirSuraNames_data()
    {
        QTest::addColumn<Start>("how");
        QTest::newRow("Enter") << Start::Enter;
        QTest::newRow("Ara") << Start::AraButton;
    }
    void hitsAreListedUnderTheirSuraNames()
    {
        QFETCH(Start, how);
        // The padded sura names show whether the lines use the names as stored.
        QVERIFY(start(QStringLiteral("Divet"), FixtureDatabase().withPaddedNames()));

        // Capital letters in the term still find the lower-case "tr 2:28" texts.
        search(QStringLiteral("TR 2:28"), how);

        // After a search with hits the dialog is hidden but stays loaded, keeping its term.
        QVERIFY(!dialog().isVisible());
        QVERIFY(forms().Form5.isLoaded());
        QVERIFY(results().isVisible());
        QCOMPARE(results().windowTitle(), QStringLiteral("Divet"));
        QVERIFY(isCentredOnScreen(results()));
        QCOMPARE(shownVerse(), QString());
        QCOMPARE(results().Label1->text(), QStringLiteral("8"));
        // 2:28, then 2:280..2:286; the names are listed as stored, untrimmed.
        const QStringList lines = listedLines();
        QCOMPARE(lines.size(), 8);
        // Each line is the sura name, three spaces, then the verse text.
        QCOMPARE(lines.first(), Fixture::turkishName(2, true) + "   " + Fixture::turkishVerse(2, 28));
        QCOMPARE(lines.last(), Fixture::turkishName(2, true) + "   " + Fixture::turkishVerse(2, 286));
        QCOMPARE(int(dialog().ResultCount), 8);
        // A screen reader hears the count as the label's name.
        QCOMPARE(QAccessible::queryAccessibleInterface(results().Label1)->text(QAccessible::Name),
                 QStringLiteral("8"));

        // Shown again from the menu: the same dialog with the same term.
        QCOMPARE(openDialog().Text1->text(), QStringLiteral("TR 2:28"));
    }

    // Enter in the term box reaches the box once, leaves its text as it was, and starts the
    // search.
    void enterIsPassedOnToTheBox()
    {
        QVERIFY(start());
        Form5 &form = openDialog();
        QSignalSpy returnPressed(form.Text1, &QLineEdit::returnPressed);
        form.Text1->setText(QStringLiteral("tr 1:1"));
        QTest::keyClick(form.Text1, Qt::Key_Return);
        QCOMPARE(returnPressed.count(), 1);
        QCOMPARE(form.Text1->text(), QStringLiteral("tr 1:1"));
        QVERIFY(results().isVisible());
    }

    void returnPressesTheFocusedButton_data()
    {
        // The number of Tab presses picks the button given the focus.
        QTest::addColumn<int>("tabs"); // from the term box: 1 reaches "â", 2 "Ara"
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("repeats"); // of the key held down
        QTest::newRow("â, Return") << 1 << int(Qt::Key_Return) << 0;
        QTest::newRow("â, Enter") << 1 << int(Qt::Key_Enter) << 0;
        QTest::newRow("â, Return held") << 1 << int(Qt::Key_Return) << 5;
        QTest::newRow("Ara, Return") << 2 << int(Qt::Key_Return) << 0;
        QTest::newRow("Ara, Enter") << 2 << int(Qt::Key_Enter) << 0;
        QTest::newRow("Ara, Return held") << 2 << int(Qt::Key_Return) << 5;
    }
    // Return or Enter on a focused button clicks it exactly once, even while the key is held and
    // repeats; "â" appends and returns the focus to the box, "Ara" searches.
    void returnPressesTheFocusedButton()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(int, repeats);
        QVERIFY(start());
        Form5 &form = openDialog();
        QVERIFY(activate(&form));
        form.Text1->setText(QStringLiteral("tr 1:5"));
        for (int tab = 0; tab < tabs; ++tab)
            pressKey(Qt::Key_Tab);
        QPushButton *button = tabs == 1 ? form.Command1 : form.Command2;
        QCOMPARE(QApplication::focusWidget(), button);
        QSignalSpy clicks(button, &QPushButton::clicked);

        holdKey(button, Qt::Key(key), repeats);

        QCOMPARE(clicks.count(), 1);
        if (tabs == 1) {
            QCOMPARE(form.Text1->text(), QStringLiteral("tr 1:5â"));
            QCOMPARE(QApplication::focusWidget(), form.Text1);
            // The "â" button must not start a search, so the result window is never loaded.
            QVERIFY(!forms().Form4.isLoaded());
        } else {
            QCOMPARE(form.Text1->text(), QStringLiteral("tr 1:5"));
            QVERIFY(results().isVisible());
            QCOMPARE(listedLines(), QStringList{Fixture::turkishName(1) + "   " + Fixture::turkishVerse(1, 5)});
        }
    }

    // Tab and Shift+Tab move the focus among the verse box, the count label and the list, and
    // never change the verse shown.
    void tabMovesOnInTheResultsWindowAndTypesNothing()
    {
        QVERIFY(start());
        search(QStringLiteral("tr 2:28"));
        QVERIFY(activate(&results()));
        clickLine(1);
        const QString verse = shownVerse();
        QCOMPARE(verse, Fixture::turkishVerse(2, 280));

        const QList<QWidget *> forward = {results().Text1, results().Label1, results().List1};
        for (QWidget *next : forward) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), results().Label1);
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), results().Text1);
        QCOMPARE(shownVerse(), verse);
    }

    // Escape neither closes the dialog nor clears its term.
    void escapeDoesNothing()
    {
        QVERIFY(start());
        Form5 &form = openDialog();
        QVERIFY(activate(&form));
        form.Text1->setText(QStringLiteral("abc"));
        pressKey(Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(form.Text1->text(), QStringLiteral("abc"));
    }

    // With Turkish loaded, letters match without regard to case by Turkish rules, but a and â stay
    // distinct letters.
    void lettersMatchIgnoringCase_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QList<int>>("verses");
        // Turkish is loaded: I pairs with ı, İ with i.
        QTest::newRow("dotted capital") << "İBRAHİM" << QList<int>{10, 30};
        QTest::newRow("plain capital") << "IBRAHIM" << QList<int>{20, 40};
        QTest::newRow("small") << "ibrahim" << QList<int>{10, 30};
        QTest::newRow("dotless") << "ıbrahım" << QList<int>{20, 40};
        QTest::newRow("a does not find â") << "amin" << QList<int>{60};
        QTest::newRow("â finds Â") << "âmin" << QList<int>{50};
        // Two spaces match only the verse holding two spaces in a row.
        QTest::newRow("two spaces") << "  " << QList<int>{70};
    }
    // The matching verses are written into the fixture's Ayet column at rows 10 to 70, and the
    // hits must come back as exactly those rows, in order.
    void lettersMatchIgnoringCase()
    {
        QFETCH(QString, term);
        QFETCH(QList<int>, verses);
        const QString verseColumn = QStringLiteral("Ayet");
        QVERIFY(start(QStringLiteral("Divet"), FixtureDatabase()
                                                   .withCell(10, verseColumn, QStringLiteral("İbrahim dedi"))
                                                   .withCell(20, verseColumn, QStringLiteral("IBRAHIM"))
                                                   .withCell(30, verseColumn, QStringLiteral("ve ibrahim"))
                                                   .withCell(40, verseColumn, QStringLiteral("ıbrahım"))
                                                   .withCell(50, verseColumn, QStringLiteral("ÂMİN"))
                                                   .withCell(60, verseColumn, QStringLiteral("Amin"))
                                                   .withCell(70, verseColumn, QStringLiteral("a  b"))));
        search(term);

        const VerseSearch::Hits &store = results().Hits;
        // Hit numbers are counted from 1 in HitVerse.
        QCOMPARE(int(store.HitTotal), verses.size());
        for (int n = 1; n <= verses.size(); ++n)
            QCOMPARE(int(store.HitVerse(n)), verses.at(n - 1));
        QCOMPARE(results().Label1->text(), QString::number(verses.size()));
        QCOMPARE(listedLines().size(), verses.size());
    }

    // With no hits the dialog stays open; the result window is loaded but hidden, its count
    // reading "0".
    void termFoundNowhere()
    {
        QVERIFY(start());
        search(QStringLiteral("yok"));
        QVERIFY(dialog().isVisible());
        QVERIFY(forms().Form4.isLoaded());
        QVERIFY(!results().isVisible());
        QCOMPARE(results().Label1->text(), QStringLiteral("0"));

        // Open from an earlier search: it stays open, empty, with "0".
        search(QStringLiteral("tr 3:5"));
        QVERIFY(results().isVisible());
        search(QStringLiteral("yok"));
        QVERIFY(dialog().isVisible());
        QVERIFY(results().isVisible());
        QCOMPARE(results().List1->count(), 0);
        QCOMPARE(results().Label1->text(), QStringLiteral("0"));
    }

    // "TR " is in every Turkish verse text of the fixture, so every verse is listed, in order.
    void termInEveryVerse()
    {
        QVERIFY(start());
        search(QStringLiteral("TR "));

        QCOMPARE(results().Label1->text(), QStringLiteral("6236"));
        QCOMPARE(int(results().Hits.HitTotal), 6236);
        const QStringList lines = listedLines();
        QCOMPARE(lines.size(), 6236);
        const auto line = [](int sura, int verse) {
            return Fixture::turkishName(sura) + "   " + Fixture::turkishVerse(sura, verse);
        };
        QCOMPARE(lines.at(0), line(1, 1));
        // firstVerse gives a sura's 1-based first verse number, so with sura 2 starting at 8,
        // index 6 holds 1:7 and index 7 holds 2:1.
        QCOMPARE(lines.at(Fixture::firstVerse(2) - 2), line(1, 7));
        QCOMPARE(lines.at(Fixture::firstVerse(2) - 1), line(2, 1));
        QCOMPARE(lines.at(Fixture::firstVerse(114) - 2), line(113, 5));
        QCOMPARE(lines.at(Fixture::firstVerse(114) - 1), line(114, 1));
        QCOMPARE(lines.last(), line(114, 6));
    }

    // A click on a line and the arrow keys in the list both show that line's verse.
    void lineShowsItsHitsVerse()
    {
        QVERIFY(start());
        search(QStringLiteral("tr 2:28"));
        clickLine(2);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 281));

        QVERIFY(activate(&results()));
        pressKey(Qt::Key_Down);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 282));
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Up);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 280));
    }

    // A new search replaces the listed hits but leaves the shown verse until a line is chosen
    // again.
    void searchingAgainWhileTheResultsAreOpen()
    {
        QVERIFY(start());
        search(QStringLiteral("tr 2:28"));
        clickLine(2);

        search(QStringLiteral("tr 3:1"));
        // The verse box keeps its verse; the list holds only the new hits.
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 281));
        QCOMPARE(results().Label1->text(), QStringLiteral("111"));
        QCOMPARE(listedLines().size(), 111);
        QCOMPARE(listedLines().at(1), Fixture::turkishName(3) + "   " + Fixture::turkishVerse(3, 10));
        clickLine(1);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(3, 10));
    }

    // After switching the reader to English the listed Turkish lines stay, but a clicked line
    // shows the English text of its verse.
    void languageSwitchKeepsTheListButClicksReadTheNewLanguage()
    {
        QVERIFY(start());
        search(QStringLiteral("tr 1:5"));
        const QStringList turkishLines = listedLines();
        QCOMPARE(turkishLines.size(), 1);

        reader().MEng_Click();
        QCOMPARE(listedLines(), turkishLines);
        // The caption is not changed by the switch, nor by an English search, while the window
        // lives.
        QCOMPARE(results().windowTitle(), QStringLiteral("Divet"));
        clickLine(0);
        QCOMPARE(shownVerse(), Fixture::englishVerse(1, 5));

        search(QStringLiteral("EN 1:5"));
        QCOMPARE(listedLines(), QStringList{Fixture::englishName(1) + "   " + Fixture::englishVerse(1, 5)});
        QCOMPARE(results().windowTitle(), QStringLiteral("Divet"));

        // Closed and searched again: created afresh under the new title word.
        QVERIFY(results().close());
        flushDeletions();
        search(QStringLiteral("en 1:"));
        QCOMPARE(results().windowTitle(), QStringLiteral("Dovet"));
        QCOMPARE(shownVerse(), QString());
        QCOMPARE(listedLines().first(), Fixture::englishName(1) + "   " + Fixture::englishVerse(1, 1));
    }

    // Each search with hits makes the results window active with the focus in its list; a search
    // without hits leaves the dialog active.
    void everySearchWithHitsBringsTheResultsToTheFront()
    {
        QVERIFY(start());
        search(QStringLiteral("tr 2:28"));
        QVERIFY(QTest::qWaitForWindowActive(&results()));
        QCOMPARE(QApplication::focusWidget(), results().List1);

        // Shown already, behind the reader: the next search brings it up
        // again, with the focus in the list, also from its verse box.
        QVERIFY(activate(&results()));
        // Focus is left in the verse box and the reader made active, so the next search must move
        // both window and focus.
        results().Text1->setFocus();
        QVERIFY(activate(&reader()));
        search(QStringLiteral("tr 3:1"));
        QVERIFY(QTest::qWaitForWindowActive(&results()));
        QCOMPARE(QApplication::activeWindow(), &results());
        QCOMPARE(QApplication::focusWidget(), results().List1);
        QCOMPARE(results().Label1->text(), QStringLiteral("111"));

        // No hit: the dialog stays in front.
        search(QStringLiteral("yok"));
        QVERIFY(dialog().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&dialog()));
    }

    // After a search the term is kept; reopening the dialog shows it selected, so typing replaces
    // it and Enter searches for it again.
    void keptTermIsSelectedWhenShownAgain_data()
    {
        QTest::addColumn<Start>("how");
        QTest::addColumn<bool>("typing"); // else Enter
        QTest::newRow("searched with Enter, then typing") << Start::Enter << true;
        QTest::newRow("searched with Ara, then typing") << Start::AraButton << true;
        QTest::newRow("searched with Enter, then Enter") << Start::Enter << false;
        QTest::newRow("searched with Ara, then Enter") << Start::AraButton << false;
    }
    void keptTermIsSelectedWhenShownAgain()
    {
        QFETCH(Start, how);
        QFETCH(bool, typing);
        QVERIFY(start());
        search(QStringLiteral("tr 2:28"), how);
        QVERIFY(!dialog().isVisible());

        Form5 &form = openDialog();
        QVERIFY(activate(&form));
        QCOMPARE(QApplication::focusWidget(), form.Text1);
        QCOMPARE(form.Text1->selectedText(), QStringLiteral("tr 2:28"));
        if (typing) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("TR 3:5"));
            QCOMPARE(form.Text1->text(), QStringLiteral("TR 3:5"));
        } else {
            pressKey(Qt::Key_Return);
            QCOMPARE(dialog().SearchTerm, QStringLiteral("tr 2:28"));
            QVERIFY(!form.isVisible());
            QCOMPARE(results().Label1->text(), QStringLiteral("8"));
        }
    }

    // Enter in the list or a double click on a line opens that verse in the reader, whatever sura
    // the reader showed before.
    void resultOpensInTheReader_data()
    {
        QTest::addColumn<bool>("enter"); // else a double click
        QTest::addColumn<int>("chosenRow"); // of the sura list before, -1: none
        QTest::newRow("Enter") << true << -1;
        QTest::newRow("double click") << false << -1;
        // Row 6 chooses a sura other than the hit's; row 1 is the hit's own sura, read on by two
        // F2 presses.
        QTest::newRow("Enter, another sura chosen") << true << 6;
        QTest::newRow("Enter, its sura chosen and read on") << true << 1;
        QTest::newRow("double click, its sura chosen and read on") << false << 1;
    }
    void resultOpensInTheReader()
    {
        QFETCH(bool, enter);
        QFETCH(int, chosenRow);
        QVERIFY(start());
        if (chosenRow >= 0) {
            clickRow(chosenRow);
            QVERIFY(activate(&reader()));
            pressKey(Qt::Key_F2);
            pressKey(Qt::Key_F2);
        }
        // The reader's text and caption are kept to show that choosing a line alone changes
        // neither.
        const QString readerText = reader().RichTextBox1->toPlainText();
        const QString readerCaption = reader().windowTitle();

        search(QStringLiteral("tr 2:28"));
        // A single click, or the arrow keys, show the verse here only.
        clickLine(0);
        QVERIFY(activate(&results()));
        pressKey(Qt::Key_Down);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 280));
        QCOMPARE(reader().RichTextBox1->toPlainText(), readerText);
        QCOMPARE(reader().windowTitle(), readerCaption);

        if (enter)
            pressKey(Qt::Key_Return);
        else
            doubleClickLine(1);

        QVERIFY(QTest::qWaitForWindowActive(&reader()));
        // Row 1 of the sura list is sura 2; the verse offset is counted from 0, so verse 280 is
        // offset 279.
        QCOMPARE(suraList().List1->selectedRow(), 1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::turkishVerse(2, 280));
        QCOMPARE(reader().windowTitle(), QStringLiteral("Divet - Sure 2- 286"));
        QCOMPARE(int(reader().VerseOffset), 279);
        // F2 and F1 step forward and back through the sura from the opened verse.
        pressKey(Qt::Key_F2);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::turkishVerse(2, 281));
        pressKey(Qt::Key_F1);
        pressKey(Qt::Key_F1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::turkishVerse(2, 279));
        QCOMPARE(reader().windowTitle(), QStringLiteral("Divet - Sure 2- 286"));
        // The results stay as they were.
        QCOMPARE(results().List1->selectedRow(), 1);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 280));
    }

    void resultOpensTheLastVerseOfItsSura()
    {
        // 1:7 is the last verse of sura 1, 2:1 the first of sura 2; verse
        // numbers 7 and 8.
        QVERIFY(start(QStringLiteral("Dovet")));
        search(QStringLiteral("EN 1:7"));
        QVERIFY(activate(&results()));
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        QCOMPARE(suraList().List1->selectedRow(), 0);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::englishVerse(1, 7));
        QCOMPARE(reader().windowTitle(), QStringLiteral("Dovet - Sura 1- 7"));
        pressKey(Qt::Key_F2);
        // F2 on the last verse of sura 1 leaves the reader on that verse.
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::englishVerse(1, 7));

        search(QStringLiteral("en 2:1"));
        QVERIFY(activate(&results()));
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        QCOMPARE(suraList().List1->selectedRow(), 1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::englishVerse(2, 1));
        // Verse 2:1 opens at offset 0 of sura 2.
        QCOMPARE(int(reader().VerseOffset), 0);
    }

    void enterRightAfterASearchOpensTheFirstResult_data()
    {
        QTest::addColumn<bool>("searchedBefore"); // and a line of that search chosen
        QTest::newRow("first search") << false;
        QTest::newRow("searching again") << true;
    }
    // With the focus placed in the list by the search, Enter opens the first hit even when a line
    // of an earlier search had been chosen.
    void enterRightAfterASearchOpensTheFirstResult()
    {
        QFETCH(bool, searchedBefore);
        QVERIFY(start());
        if (searchedBefore) {
            search(QStringLiteral("tr 3:1"));
            clickLine(4);
        }

        search(QStringLiteral("tr 2:28"));
        QVERIFY(QTest::qWaitForWindowActive(&results()));
        QCOMPARE(QApplication::focusWidget(), results().List1);
        pressKey(Qt::Key_Return);

        QVERIFY(QTest::qWaitForWindowActive(&reader()));
        QCOMPARE(suraList().List1->selectedRow(), 1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::turkishVerse(2, 28));
        QCOMPARE(reader().windowTitle(), QStringLiteral("Divet - Sure 2- 286"));
        pressKey(Qt::Key_F2);
        QCOMPARE(reader().RichTextBox1->toPlainText(), Fixture::turkishVerse(2, 29));
        // The clipboard is filled first so that the copy below is seen to replace it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        pressKey(Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C in the reader copies the shown verse followed by its place in brackets.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("tr 2:29 (Sure 2 2:29)"));
        // The opened line is the chosen one.
        QCOMPARE(results().List1->selectedRow(), 0);
        QCOMPARE(shownVerse(), Fixture::turkishVerse(2, 28));
    }

    // Enter on an empty list opens no sura and leaves the results window active.
    void enterOnAnEmptyListOpensNothing()
    {
        QVERIFY(start());
        search(QStringLiteral("tr 2:28"));
        search(QStringLiteral("yok"));
        QVERIFY(activate(&results()));
        QCOMPARE(QApplication::focusWidget(), results().List1);
        pressKey(Qt::Key_Return);
        QCOMPARE(suraList().List1->selectedRow(), -1);
        QCOMPARE(reader().RichTextBox1->toPlainText(), QString());
        QCOMPARE(QApplication::activeWindow(), &results());
    }

    void cutLinesShowTheirWholeText_data()
    {
        // Each row gives a line too wide for its list and one that fits, with their expected
        // texts.
        QTest::addColumn<bool>("resultsList"); // else the sura list
        QTest::addColumn<int>("cutRow");
        QTest::addColumn<QString>("cutLine");
        QTest::addColumn<int>("fittingRow");
        QTest::addColumn<QString>("fittingLine");
        QTest::newRow("sura list") << false << 4 << Fixture::longEnglishName() << 0 << "Sura 1";
        QTest::newRow("results list") << true << 0
                                      << Fixture::longEnglishName() + "   " + Fixture::longEnglishVerse() << 1
                                      << "Sura 108   " + ShortEnglishVerse;
    }
    // A line cut off by the list's width shows its whole text as a tooltip, a line that fits shows
    // none, and a screen reader gets the whole text of both.
    void cutLinesShowTheirWholeText()
    {
        QFETCH(bool, resultsList);
        QFETCH(int, cutRow);
        QFETCH(QString, cutLine);
        QFETCH(int, fittingRow);
        QFETCH(QString, fittingLine);
        QVERIFY(start(QStringLiteral("Dovet"),
                      FixtureDatabase().withLongEnglishTexts().withCell(
                          Fixture::firstVerse(108) + 2, QStringLiteral("Verse"), ShortEnglishVerse)));
        ListBox *list = suraList().List1;
        if (resultsList) {
            search(QStringLiteral("you"));
            list = results().List1;
        } else {
            clickRow(0);
        }
        // Hovered while another window is active, as after choosing a sura
        // or opening a result.
        QVERIFY(activate(&reader()));
        QCOMPARE(list->text(cutRow), cutLine);
        QCOMPARE(list->text(fittingRow), fittingLine);
        // The chosen lines must really be wider and narrower than the viewport, or the tooltip
        // checks would prove nothing.
        QVERIFY(list->fontMetrics().horizontalAdvance(cutLine) > list->viewport()->width());
        QVERIFY(list->fontMetrics().horizontalAdvance(fittingLine) < list->viewport()->width());

        QCOMPARE(hoverTip(list, fittingRow), QString());
        QCOMPARE(hoverTip(list, cutRow), cutLine);

        // A screen reader is given the whole line.
        QAccessibleInterface *lines = QAccessible::queryAccessibleInterface(list);
        QVERIFY(lines);
        for (int row : {cutRow, fittingRow}) {
            QAccessibleInterface *line = lines->child(row);
            QVERIFY(line);
            QCOMPARE(line->role(), QAccessible::ListItem);
            QCOMPARE(line->text(QAccessible::Name), list->text(row));
        }
    }

    // A closed dialog is deleted and comes back with an empty term, unlike one hidden by a search.
    void closedDialogIsCreatedAfresh()
    {
        QVERIFY(start());
        Form5 &form = openDialog();
        form.Text1->setText(QStringLiteral("abc"));
        QVERIFY(form.close());
        flushDeletions();
        QVERIFY(!forms().Form5.isLoaded());
        QCOMPARE(openDialog().Text1->text(), QString());
    }

    void resultsCaptionFollowsTheTitleWord_data()
    {
        QTest::addColumn<QString>("titleWord");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Turkish") << "Divet" << "Divet";
        QTest::newRow("English") << "Dovet" << "Dovet";
        // Only "Dovet" gives the English caption; the lower-case "dovet" falls back to "Divet".
        QTest::newRow("no language") << "dovet" << "Divet";
    }
    void resultsCaptionFollowsTheTitleWord()
    {
        QFETCH(QString, titleWord);
        QFETCH(QString, caption);
        QVERIFY(start(titleWord));
        search(QStringLiteral("x"));
        QCOMPARE(results().windowTitle(), caption);
    }
};

DIVET_GUI_TEST_MAIN(SearchWindowsTest)
#include "searchwindows_test.moc"
