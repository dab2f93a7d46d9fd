// The sura list and reader windows as they are defined: sizes, borders,
// places, colours, picture, fonts, menu, tab order, icons.

#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "search/form4.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/listbox.h"
#include "windowparts/windowlook.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextEdit>

using namespace WindowLook;

namespace {

// The region of every paint a widget gets from now on.
class PaintedRegion : public QObject {
public:
    // Installs itself as an event filter on the widget, so from this point every event the widget
    // gets passes through eventFilter first; paints before construction are not counted.
    explicit PaintedRegion(QWidget *widget) { widget->installEventFilter(this); }
    // The union of every paint region seen so far; the test clears it by assigning an empty
    // QRegion.
    QRegion region;

protected:
    // Adds each paint event's region to the running union and returns false, so the widget still
    // receives and handles the paint as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

// Checks the sura list window and the reader window as they are defined: sizes, places, colours,
// fonts, menu, focus order and icons. init() builds a fresh program state and both windows before
// each test function, and cleanup() destroys them afterwards.
class LayoutTest : public QObject {
    Q_OBJECT

private:
    // Created before the windows in init and destroyed after them in cleanup, so the windows never
    // outlive it.
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<Form1> form1;
    std::unique_ptr<Form2> form2;

    // Any name other than "Form1" gives the reader window, so a misspelt name silently tests the
    // reader.
    QWidget *window(const QString &name) const
    {
        return name == "Form1" ? static_cast<QWidget *>(form1.get()) : form2.get();
    }
    // Returns null when the window has no child of that object name; tests that use the result to
    // read a place or font check it with QVERIFY first.
    QWidget *control(const QString &windowName, const QString &name) const
    {
        return window(windowName)->findChild<QWidget *>(name);
    }

private slots:
    void init()
    {
        state = std::make_unique<ProgramState>();
        form1 = std::make_unique<Form1>();
        form2 = std::make_unique<Form2>();
    }
    // Destroys the windows in the reverse order of creation, and the program state last.
    void cleanup()
    {
        form2.reset();
        form1.reset();
        state.reset();
    }

    // Equal minimum and maximum sizes mean the sura list cannot be resized. The reader's height is
    // its menu bar plus a client area of 7380 twips, so the menu bar adds to the window rather
    // than taking space from the client area.
    void clientAreasHaveFixedSizes()
    {
        form1->show();
        form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(form2.get()));
        QCOMPARE(form1->size(), twipsSize(3510, 5820));
        QCOMPARE(form1->minimumSize(), form1->maximumSize());
        QCOMPARE(form2->centralWidget()->size(), twipsSize(8670, 7380));
        QCOMPARE(form2->height(), form2->menuBar()->height() + twips(7380));
        QCOMPARE(form2->minimumSize(), form2->size());
    }

    void readerMaximisesAndKeepsItsVerseBoxInPlace()
    {
        // The defined size is taken before the window is first shown, and the restore below is
        // expected to return to it exactly.
        const QSize defined = form2->size();
        // A window manager maximises only a window whose size may grow.
        QVERIFY(form2->maximumWidth() > defined.width() && form2->maximumHeight() > defined.height());
        form2->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(form2.get()));
        // Maximising is handled by the window manager and finishes asynchronously, so the width is
        // polled rather than read right away.
        QVERIFY(QTest::qWaitFor([&] { return form2->width() > defined.width(); }));
        QVERIFY(form2->height() > defined.height());
        // The verse box keeps the geometry it has at the defined size, the same rectangle that
        // controlsLieInPlace expects; the extra room a maximised window gains does not stretch it.
        QCOMPARE(form2->RichTextBox1->geometry(), twipsRect(120, 120, 8415, 6795));

        // Minimising and then restoring with showNormal must bring back the defined size, not the
        // maximised one.
        form2->showMinimized();
        QVERIFY(form2->isMinimized());
        form2->showNormal();
        QVERIFY(QTest::qWaitFor([&] { return form2->size() == defined; }));
        QCOMPARE(form2->RichTextBox1->geometry(), twipsRect(120, 120, 8415, 6795));
    }

    void listBoxesCutLongLines_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::newRow("sura list") << "Form1";
        QTest::newRow("results") << "Form4";
    }
    // The lines are cut at the box's edge: no horizontal scroll bar appears for them, and no
    // ellipsis is drawn, because the elide mode is ElideNone.
    void listBoxesCutLongLines()
    {
        QFETCH(QString, windowName);
        // The results window is built for every row, including the sura list row, where it goes
        // unused.
        Form4 results;
        QWidget *window = windowName == "Form1" ? static_cast<QWidget *>(form1.get()) : &results;
        ListBox *list = window->findChild<ListBox *>(QStringLiteral("List1"));
        QVERIFY(list);
        // The 114 rows keep the list taller than its box, and every line is longer than the box is
        // wide.
        for (int row = 0; row < 114; ++row)
            list->addItem(QStringLiteral("The Sura of the Long Name That Runs Past the Edge %1").arg(row));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
    }

    // A line is drawn only as far as the box shows it, and the box shows
    // what the style draws of the whole line: in both lists' faces, for
    // kerned pairs and ligatures, Turkish letters, soft hyphens, tabs and
    // other controls, and right-to-left text, on the selected line and the
    // others.
    void cutLinesShowAsDrawnWhole_data() { listBoxesCutLongLines_data(); }
    // A grab of the visible lines drawn by the list's own delegate must match, pixel for pixel,
    // the same lines drawn by a plain QStyledItemDelegate, which renders each line whole and lets
    // the viewport clip it.
    void cutLinesShowAsDrawnWhole()
    {
        QFETCH(QString, windowName);
        Form4 results;
        QWidget *window = windowName == "Form1" ? static_cast<QWidget *>(form1.get()) : &results;
        ListBox *list = window->findChild<ListBox *>(QStringLiteral("List1"));
        QVERIFY(list);
        list->addItems({
            QStringLiteral("AVAWAY To Ta Te Ty Vo Ya LT ffi fl ").repeated(8),
            QStringLiteral("Bakara   Elif, Lâm, Mîm. İşte o kitap; onda şüphe yok, Işık ağır. ").repeated(5),
            QStringLiteral("short"),
            QStringLiteral("ab\u00AD").repeated(200),
            QStringLiteral("a\tb\t").repeated(100),
            QStringLiteral("ab\u0001c\u0085").repeated(200),
            QStringLiteral("Fâtiha   ") + QStringLiteral("\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064E\u0647\u0650 ").repeated(40),
        });
        // Selects the second line, so the selected line shows the Turkish text while the others
        // stay unselected.
        list->choose(1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage cut = list->viewport()->grab().toImage();

        // The new delegate takes the list as its parent and is deleted with the list.
        list->setItemDelegate(new QStyledItemDelegate(list));
        QCOMPARE(list->viewport()->grab().toImage(), cut);
    }

    // The sura list's position is checked before it is shown. The reader's frame must be centred
    // on the screen's available area, within 2 pixels in total across both axes to allow for
    // rounding.
    void startPositions()
    {
        QCOMPARE(form1->geometry().topLeft(), QPoint(twips(270), twips(2880)));
        form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(form2.get()));
        const QPoint screenCentre = form2->screen()->availableGeometry().center();
        QVERIFY2((form2->frameGeometry().center() - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3,%4 %5x%6").arg(form2->frameGeometry().center().x()).arg(form2->frameGeometry().center().y()).arg(screenCentre.x()).arg(screenCentre.y()).arg(form2->width()).arg(form2->height())));
    }

    void titleBarButtons_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<bool>("maximize");
        // The sura list has a minimise button and no maximise button. The reader has both, and
        // both windows have a close button.
        QTest::newRow("sura list") << "Form1" << true << false;
        QTest::newRow("reader") << "Form2" << true << true;
    }
    void titleBarButtons()
    {
        QFETCH(QString, windowName);
        QFETCH(bool, minimize);
        QFETCH(bool, maximize);
        const Qt::WindowFlags flags = window(windowName)->windowFlags();
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximize);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    }

    void controlsLieInPlace_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsPlace");
        // Places are given in twips and converted in the same way as in the test below. Picon's
        // left edge, 4440 twips, is beyond the sura list's width of 3510 twips, so it lies outside
        // the visible area.
        QTest::newRow("List1") << "Form1" << "List1" << QRect(120, 120, 3255, 5580);
        QTest::newRow("Picon") << "Form1" << "Picon" << QRect(4440, 1320, 615, 615);
        QTest::newRow("RichTextBox1") << "Form2" << "RichTextBox1" << QRect(120, 120, 8415, 6795);
    }
    void controlsLieInPlace()
    {
        QFETCH(QString, windowName);
        QFETCH(QString, name);
        QFETCH(QRect, twipsPlace);
        QWidget *widget = control(windowName, name);
        QVERIFY(widget);
        // Each twips rectangle goes through twipsRect and is compared exactly, so any rounding in
        // the conversion must match the one the windows use.
        QCOMPARE(widget->geometry(), twipsRect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(),
                                               twipsPlace.height()));
    }

    void backColours_data()
    {
        QTest::addColumn<QString>("windowName");
        // An empty name selects the client area; its colour is read from the Window role, and a
        // control's colour from the Base role.
        QTest::addColumn<QString>("name"); // empty: the client area
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Form1") << "Form1" << "" << QColor(0, 192, 0);
        QTest::newRow("Form2") << "Form2" << "" << QColor(0, 192, 0);
        QTest::newRow("List1") << "Form1" << "List1" << QColor(255, 224, 192);
        QTest::newRow("RichTextBox1") << "Form2" << "RichTextBox1" << QColor(255, 224, 192);
    }
    void backColours()
    {
        QFETCH(QString, windowName);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        // The sura list has no central widget, so its client area is the window itself. The
        // reader's client area is its central widget, which lies below the menu bar.
        QWidget *clientArea = windowName == "Form1" ? form1.get() : form2->centralWidget();
        const QPalette palette = name.isEmpty() ? clientArea->palette() : control(windowName, name)->palette();
        QCOMPARE(palette.color(name.isEmpty() ? QPalette::Window : QPalette::Base), colour);
    }

    // The picture must be 1024 x 768 for this check. Points 2 pixels in from the top-left and
    // bottom-right corners of each client area must match the picture at the same coordinates; the
    // bottom-right point has to fall inside the picture for the comparison to be meaningful.
    void backgroundPictureLiesAtNaturalSizeFromTheTopLeft()
    {
        const QImage picture(QStringLiteral(":/assets/background.jpg"));
        QCOMPARE(picture.size(), QSize(1024, 768));
        for (QWidget *clientArea : {static_cast<QWidget *>(form1.get()), form2->centralWidget()}) {
            const QImage drawn = clientArea->grab().toImage();
            // The corners are inset so that edge pixels, which rounding could blend with
            // neighbouring colours, are left out.
            const QPoint corners[] = {{2, 2}, {drawn.width() - 3, drawn.height() - 3}};
            for (const QPoint &at : corners)
                QCOMPARE(drawn.pixelColor(at), picture.pixelColor(at));
        }
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face");
        QTest::addColumn<qreal>("points");
        QTest::newRow("List1") << "Form1" << "List1" << "System" << 9.75;
        QTest::newRow("RichTextBox1") << "Form2" << "RichTextBox1" << "MS Sans Serif" << 13.5;
    }
    void fonts()
    {
        QFETCH(QString, windowName);
        QFETCH(QString, name);
        QFETCH(QString, face);
        QFETCH(qreal, points);
        const QFont font = control(windowName, name)->font();
        QCOMPARE(font.family(), face);
        QCOMPARE(font.pointSizeF(), points);
        // Both controls must be bold. The inFont loop then checks each Turkish letter, one at a
        // time, against the font that is actually resolved, and names the missing letter if the
        // check fails.
        QCOMPARE(font.weight(), QFont::Bold);
        // The stand-in for the face has every Turkish letter.
        const QFontMetrics metrics(font);
        for (const QChar letter : QStringLiteral("ıİşŞçÇğĞöÖüÜ"))
            QVERIFY2(metrics.inFont(letter), qPrintable(QString(letter)));
    }

    // The reader's box starts with its own name as text, in bold at 13.5 points. The format is
    // read from the first fragment of the first block, and only the first family in the list is
    // compared.
    void readerStartsWithItsRichTextAndWrapsVerses()
    {
        QTextEdit *box = form2->RichTextBox1;
        QCOMPARE(box->toPlainText(), QStringLiteral("RichTextBox1"));
        const QTextCharFormat format = box->document()->begin().begin().fragment().charFormat();
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.fontPointSize(), 13.5);
        QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("MS Shell Dlg"));
        QVERIFY(box->isReadOnly());

        form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(form2.get()));
        // Twelve copies of a sentence make a single long block, with no line break in the text. It
        // must wrap into more than three lines, and the document width must not exceed the
        // viewport's, so no horizontal scrolling is needed.
        box->setPlainText(QStringLiteral("Bir ayet ki satırlara sığmaz. ").repeated(12));
        QTextBlock verse = box->document()->begin();
        QVERIFY(verse.layout()->lineCount() > 3);
        QVERIFY(box->document()->size().width() <= box->viewport()->width());
    }

    // The menu bar holds exactly one menu, MDivet. Its items must come in this order, with the
    // submenu MDil as the third item, and MDil holds MTrk and then MEng.
    void readerMenu()
    {
        const QList<QAction *> bar = form2->menuBar()->actions();
        QCOMPARE(bar.size(), 1);
        QCOMPARE(bar.first(), form2->MDivet->menuAction());
        QCOMPARE(form2->MDivet->actions(),
                 (QList<QAction *>{form2->MOA, form2->MSA, form2->MDil->menuAction(), form2->MSB,
                                   form2->MFind, form2->MAbout, form2->MExit}));
        QCOMPARE(form2->MDil->actions(), (QList<QAction *>{form2->MTrk, form2->MEng}));

        // Only the first four items have function keys, F1 to F4; every other item must have an
        // empty shortcut.
        const QList<std::pair<QAction *, QKeySequence>> shortcuts = {
            {form2->MOA, QKeySequence(Qt::Key_F1)}, {form2->MSA, QKeySequence(Qt::Key_F2)},
            {form2->MSB, QKeySequence(Qt::Key_F3)}, {form2->MFind, QKeySequence(Qt::Key_F4)},
            {form2->MTrk, {}}, {form2->MEng, {}}, {form2->MAbout, {}}, {form2->MExit, {}}};
        for (const auto &[item, keys] : shortcuts) {
            QCOMPARE(item->shortcut(), keys);
            // WindowShortcut means each key works only while the reader window is active.
            QCOMPARE(item->shortcutContext(), Qt::WindowShortcut);
            QVERIFY(item->isEnabled() && item->isVisible() && !item->isCheckable());
            // Finding each action by its object name shows that the name is set and that the
            // action is a descendant of the reader.
            QCOMPARE(form2->findChild<QAction *>(item->objectName()), item);
        }
        QCOMPARE(form2->findChild<QMenu *>(QStringLiteral("MDil")), form2->MDil);
    }

    // Picon lies past the sura list's right edge and still holds a pixmap. Tab, Shift+Tab and a
    // click on the picture must all leave the focus in List1.
    void tabLeavesTheFocusInTheListNotOnTheUnseenPicture()
    {
        QVERIFY(form1->Picon->geometry().left() >= form1->width());
        QVERIFY(!form1->Picon->pixmap().isNull());
        form1->show();
        QVERIFY(activate(form1.get()));
        QCOMPARE(QApplication::focusWidget(), form1->List1);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form1->List1);
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form1->List1);
        QTest::mouseClick(form1->Picon, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form1->List1);
    }

    // Turning to the other window repaints the sura list's current line
    // alone, and leaves on screen what painting the whole list afresh shows;
    // where a desktop colours a selection otherwise in a window not active,
    // the list is repainted in those colours.
    void leavingTheListRepaintsWhatChanges_data()
    {
        QTest::addColumn<bool>("inactiveColoursDiffer");
        QTest::newRow("the same colours") << false;
        QTest::newRow("other colours when not active") << true;
    }
    void leavingTheListRepaintsWhatChanges()
    {
        QFETCH(bool, inactiveColoursDiffer);
        QStringList names;
        for (int sura = 1; sura <= 40; ++sura)
            names.append(QStringLiteral("Sura %1").arg(sura));
        ListBox *list = form1->List1;
        list->addItems(names);
        // In the second row only the Inactive highlight differs, and a line is selected with
        // choose(3), so that deactivating the window visibly changes the selected line's colour.
        if (inactiveColoursDiffer) {
            QPalette colours = list->palette();
            colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGreen);
            list->setPalette(colours);
            list->choose(3);
        }
        // Confirms the setup: the active and inactive colour groups differ exactly when the row
        // asks for different colours.
        QVERIFY(list->palette().isEqual(QPalette::Active, QPalette::Inactive) != inactiveColoursDiffer);
        QWidget *lines = list->viewport();
        PaintedRegion painted(lines);
        form1->show();
        form2->show();
        QVERIFY(activate(form1.get()));
        QCOMPARE(QApplication::focusWidget(), list);
        // Waits for the list's first paint, processes any queued events, then clears the region,
        // so only paints caused by the switch to the reader are counted.
        QTRY_VERIFY(!painted.region.isEmpty()); // the list's first frame
        QApplication::processEvents();
        painted.region = QRegion();

        // The current line's rectangle is taken before the switch. When the colours stay the same,
        // every repainted area must lie inside it.
        const QRect focusLine = list->visualRect(list->currentIndex());
        QVERIFY(activate(form2.get()));
        QTRY_VERIFY(!painted.region.isEmpty());
        if (!inactiveColoursDiffer)
            QVERIFY2(focusLine.contains(painted.region.boundingRect()), "more than the focus line repainted");

        // The image is grabbed from the screen rather than rendered from the widget, so it shows
        // what the last paints actually left. Events are processed first so that pending paints
        // land before the grab.
        const auto onScreen = [&] {
            QApplication::processEvents();
            return form1->screen()->grabWindow(form1->winId()).toImage();
        };
        const QImage left = onScreen();
        // repaint() paints the whole viewport synchronously; the screen must look the same
        // afterwards, which shows the partial repaint left nothing stale.
        lines->repaint();
        QCOMPARE(onScreen(), left);
    }

    // Each window's icon must offer both a 32 x 32 and a 16 x 16 image.
    void windowsCarryTheHeartIcon()
    {
        for (QWidget *w : {window("Form1"), window("Form2")}) {
            const QList<QSize> sizes = w->windowIcon().availableSizes();
            QVERIFY(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)));
        }
    }
};

DIVET_GUI_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
