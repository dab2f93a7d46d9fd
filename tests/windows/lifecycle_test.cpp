// Window lifecycle, the shut-down sequence and the fatal-error path.

#include "tests/common/fixturedatabase.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "about/frmabout.h"
#include "search/form5.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/forms.h"
#include "windows/fatalerrorpath.h"
#include "windows/programend.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

// A window that counts its loads and its close events.
class CountingWindow : public QWidget {
public:
    // The counts are shared by every CountingWindow and carry over between test functions, so init
    // sets them back to zero.
    static inline int loads = 0;
    static inline int closes = 0;
    // Counts each call; the test below expects it once each time the slot creates a window.
    void Form_Load() { ++loads; }

protected:
    // Accepting the event lets the close go ahead; the count shows whether the close handler ran
    // at all.
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

// Counts windows being shown.
class WindowShows : public QObject {
public:
    int count = 0;

protected:
    // Installed on the application object, this filter sees Show events for every object, but
    // counts only top-level windows. It returns false, so each window still shows normally.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            ++count;
        return false;
    }
};

class LifecycleTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramState> state;

private slots:
    void init()
    {
        state = std::make_unique<ProgramState>();
        CountingWindow::loads = 0;
        CountingWindow::closes = 0;
    }
    void cleanup() { state.reset(); }

    // A WindowSlot creates its window and loads it on the first get(), and hands out the same
    // window until it is unloaded. After unload(), the next get() creates a new window.
    void windowIsLoadedOnceUntilClosedAndThenCreatedAfresh()
    {
        WindowSlot<CountingWindow> slot;
        QVERIFY(!slot.isLoaded());

        CountingWindow *first = &slot.get();
        first->show();
        first->hide(); // hiding keeps the window and its state
        QCOMPARE(&slot.get(), first);
        QCOMPARE(CountingWindow::loads, 1);

        slot.unload(); // no event loop in between: the slot must not hand out the closing window
        QCOMPARE(CountingWindow::closes, 1);
        QVERIFY(!slot.isLoaded());
        QPointer<CountingWindow> closed = first;
        CountingWindow *second = &slot.get();
        // If the old window had already been freed, the new one could reuse its address, so the
        // pointers are allowed to be equal only when the QPointer has been cleared.
        QVERIFY(second != closed.data() || closed.isNull());
        QCOMPARE(CountingWindow::loads, 2);

        // The old window is deleted only once pending deletions are flushed, not during unload().
        flushDeletions();
        QVERIFY(closed.isNull());

        slot.discard(); // without its handlers
        // discard() leaves the slot empty, but the close count stays at 1 because no close event
        // reached the window.
        QCOMPARE(CountingWindow::closes, 1);
        QVERIFY(!slot.isLoaded());
        flushDeletions();
    }

    void shutDownEndsTheProgramOnceWithStatusZero_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("Exit item") << "MExit";
        QTest::newRow("closing the sura list") << "Form1";
        QTest::newRow("closing the reader") << "Form2";
    }
    void shutDownEndsTheProgramOnceWithStatusZero()
    {
        QFETCH(QString, path);
        state->writeSettingASaveWouldRewrite(QStringLiteral("nothing"));
        QVERIFY(state->startUp());
        const QByteArray settingBefore = state->readSetting();

        // Other windows open at the time go without their handlers running.
        forms().Form5->show();
        forms().frmAbout->show();
        QPointer<QWidget> form1 = &suraList();
        QPointer<QWidget> form2 = &reader();
        QPointer<QWidget> search = &forms().Form5.get();
        QPointer<QWidget> about = &forms().frmAbout.get();
        // The reader is made the active window before the chosen shut-down path is triggered.
        QVERIFY(activate(form2));

        if (path == "MExit")
            chooseMenuItem(reader().MExit);
        else if (path == "Form1")
            form1->close();
        else
            form2->close();

        // The exit status must be set and be exactly 0. All four slots must be empty and, once
        // deletions are flushed, every window freed, with no message shown.
        QCOMPARE(ProgramEnd::exitStatus(), std::optional<int>(0));
        for (const auto &slotLoaded : {forms().Form1.isLoaded(), forms().Form2.isLoaded(),
                                       forms().Form5.isLoaded(), forms().frmAbout.isLoaded()})
            QVERIFY(!slotLoaded);
        flushDeletions();
        QVERIFY(form1.isNull() && form2.isNull() && search.isNull() && about.isNull());
        QCOMPARE(state->readSetting(), settingBefore);
        QVERIFY(state->messages.isEmpty());
    }

    void fatalErrorInAHandlerShowsOneMessageAndEnds_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("valueOfSura1");
        QTest::addColumn<int>("nextVersePresses");
        QTest::addColumn<QString>("message");
        QTest::newRow("first verse beyond the verse table")
            << "location" << 7000 << 0 << "Run-time error '9':\n\nSubscript out of range";
        QTest::newRow("verse count whose last offset leaves 16 bits")
            << "Length" << -32768 << 1 << "Run-time error '6':\n\nOverflow";
    }
    void fatalErrorInAHandlerShowsOneMessageAndEnds()
    {
        QFETCH(QString, column);
        QFETCH(int, valueOfSura1);
        QFETCH(int, nextVersePresses);
        QFETCH(QString, message);
        // Writes the fixture database into the program folder with the row's column set, for sura
        // 1, to a value that triggers the row's fatal error.
        FixtureDatabase().withCell(1, column, valueOfSura1).write(state->folder().path());
        state->writeSetting(QStringLiteral("Divet"));
        QVERIFY(state->startUp());
        // Start-up has saved the language; from here on nothing may.
        state->writeSettingASaveWouldRewrite(QStringLiteral("Divet"));
        const QByteArray settingBefore = state->readSetting();

        // Opening the first sura raises the first row's error at once. The second row needs one F2
        // press in the active reader to reach its error.
        clickRow(0);
        for (int i = 0; i < nextVersePresses; ++i) {
            QVERIFY(activate(&reader()));
            pressKey(Qt::Key_F2);
        }

        // Exactly one message, with exactly this text, and a non-zero exit; both windows are
        // unloaded and the setting is unchanged.
        QCOMPARE(state->messages, QStringList{message});
        QVERIFY(ProgramEnd::exitStatus().value_or(0) != 0);
        QVERIFY(!forms().Form1.isLoaded() && !forms().Form2.isLoaded());
        QCOMPARE(state->readSetting(), settingBefore);
    }

    // The real message box, not a reporter: it is shown modal while the
    // windows are still there, and the program ends once it is closed.
    void fatalErrorShowsTheMessageBoxBeforeTheWindowsGo()
    {
        // Uses the same broken cell as the first row of the test above, so the error comes on the
        // first click.
        FixtureDatabase().withCell(1, QStringLiteral("location"), 7000).write(state->folder().path());
        state->writeSetting(QStringLiteral("Divet"));
        QVERIFY(state->startUp());
        // Setting an empty reporter makes the fatal-error path show the real message box.
        FatalErrorPath::setReporter({});

        QString shown;
        bool modal = false;
        bool windowsThere = false;
        // clickRow does not return until the modal box closes, because the box runs its own event
        // loop. The timer fires inside that loop and polls every 10 ms for the box.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stops polling before the key press, so the handler cannot run again while the box is
            // closing.
            watch.stop();
            shown = box->text();
            modal = box->isModal() && box->isVisible();
            windowsThere = forms().Form1.isLoaded() && forms().Form2.isLoaded() && suraList().isVisible()
                           && reader().isVisible();
            // Return closes the box, which lets clickRow return and the program end.
            QTest::keyClick(box, Qt::Key_Return);
        });
        watch.start();
        clickRow(0); // the first verse lies beyond the verse table
        // Stops the timer in case no box appeared, so it does not keep polling.
        watch.stop();

        QCOMPARE(shown, QStringLiteral("Run-time error '9':\n\nSubscript out of range"));
        QVERIFY(modal);
        QVERIFY(windowsThere);
        // The program must end with the fatal-error exit status, the windows unloaded and no modal
        // widget left.
        QCOMPARE(ProgramEnd::exitStatus(), std::optional<int>(FatalErrorPath::ExitStatus));
        QVERIFY(!forms().Form1.isLoaded() && !forms().Form2.isLoaded());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void fatalErrorAtStartUpEndsBeforeAnyWindowShows()
    {
        // No database is written to the folder, so start-up must fail.
        state->writeSettingASaveWouldRewrite(QStringLiteral("Dovet")); // and no database
        const QByteArray settingBefore = state->readSetting();
        WindowShows shows;
        // The filter is installed only for the duration of startUp(), so it counts just the
        // windows shown during start-up, and none are expected.
        qApp->installEventFilter(&shows);
        const bool started = state->startUp();
        qApp->removeEventFilter(&shows);

        QVERIFY(!started);
        QCOMPARE(state->messages.size(), 1);
        QVERIFY(state->messages.first().startsWith(QStringLiteral("Run-time error '")));
        QVERIFY(ProgramEnd::exitStatus().value_or(0) != 0);
        QCOMPARE(shows.count, 0);
        QCOMPARE(state->readSetting(), settingBefore);
    }
};

// Builds the test program's main function around LifecycleTest.
DIVET_GUI_TEST_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
