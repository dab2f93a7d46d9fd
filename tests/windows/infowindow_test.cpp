// The sura information window: opened by F3 in the reader, closed by F3 in
// itself, showing the record of the sura chosen at its load.

#include "tests/common/fixturedatabase.h"
#include "tests/common/screenplacement.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "codepage/codepage.h"
#include "windowparts/forms.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/programend.h"

#include <QPlainTextEdit>

namespace {

// Name of the information file, written into the program folder by start and by
// unreadableFileEndsTheProgram.
const QString InfoFile = QStringLiteral("sureler.dat");

// Record 1 is the introduction; record s + 1 belongs to sura s.
QString record(int number)
{
    // record(6), for example, is "Sure 5 bilgisi", the record of sura 5.
    return number == 1 ? QStringLiteral("Giriş: surelerin sırası") : QStringLiteral("Sure %1 bilgisi").arg(number - 1);
}

QString asStored(const QString &text)
{
    // The window shows a record padded with spaces to 3000 characters, so the expected texts are
    // padded the same way; a longer text is left as it is.
    return text.leftJustified(3000, QLatin1Char(' '));
}

QByteArray infoFile(int records)
{
    // Each record ends with "<" and a CR LF pair, and the whole file is encoded in the Windows
    // Turkish code page as the program expects.
    QString text;
    for (int n = 1; n <= records; ++n)
        text += record(n) + QStringLiteral("<\r\n");
    return CodePage::encode(CodePage::WindowsTurkish, text).value();
}

} // namespace

class InfoWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramState> state;

    bool start(const QString &titleWord, int records = 115)
    {
        // Built once and written again on every start; records 0 leaves out the information file,
        // and the default 115 is the introduction plus one record for each sura.
        static const QByteArray database = FixtureDatabase().bytes();
        state->folder().writeFile(QStringLiteral("divette.mdb"), database);
        if (records > 0)
            state->folder().writeFile(InfoFile, infoFile(records));
        state->writeSetting(titleWord);
        return state->startUp();
    }

    // F3 in the reader.
    static void pressF3InReader()
    {
        // The reader has to be active so that the key reaches it rather than another window.
        QVERIFY(activate(&reader()));
        pressKey(Qt::Key_F3);
    }

    // get() alone would load a window that never opened.
    static Form3 &infoWindow()
    {
        // Reports a test failure when the window was never loaded, instead of letting get() create
        // one silently.
        if (!forms().Form3.isLoaded())
            QTest::qFail("the information window is not open", __FILE__, __LINE__);
        return forms().Form3.get();
    }

    static QString shownText() { return infoWindow().Text1->toPlainText(); }

private slots:
    void init() { state = std::make_unique<ProgramState>(); }
    void cleanup() { state.reset(); }

    void loadShowsTheSelectedSurasRecord_data()
    {
        QTest::addColumn<QString>("titleWord");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("Turkish, sura 1") << "Divet" << 0 << "Sure Bilgisi" << asStored(record(2));
        QTest::newRow("Turkish, sura 114") << "Divet" << 113 << "Sure Bilgisi" << asStored(record(115));
        // With no sura selected, the window shows record 1, the introduction.
        QTest::newRow("Turkish, no selection") << "Divet" << -1 << "Sure Bilgisi" << asStored(record(1));
        QTest::newRow("English") << "Dovet" << 4 << "Sura Information"
                                 << "Sorry There is no information in English...!!!";
        // "divet" selects no language, so the caption stays empty while the introduction is still
        // shown.
        QTest::newRow("no language") << "divet" << -1 << "" << asStored(record(1));
    }
    void loadShowsTheSelectedSurasRecord()
    {
        QFETCH(QString, titleWord);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QVERIFY(start(titleWord));
        // Row -1 means no click, so no sura is selected.
        if (row >= 0)
            clickRow(row);

        pressF3InReader();

        QVERIFY(forms().Form3.isLoaded());
        QVERIFY(infoWindow().isVisible());
        QVERIFY(isCentredOnScreen(infoWindow()));
        QCOMPARE(infoWindow().windowTitle(), caption);
        QCOMPARE(shownText(), text);
        QVERIFY(state->messages.isEmpty());
    }

    void recordTheFileDoesNotReachShowsNothing()
    {
        // The file holds three records: the introduction and suras 1 and 2; row 1 is sura 2, which
        // reads record 3.
        QVERIFY(start(QStringLiteral("Divet"), 3));
        clickRow(1);
        pressF3InReader();
        QCOMPARE(shownText(), asStored(record(3)));
        QVERIFY(activate(&infoWindow()));
        // F3 inside the window closes it; flushing the deferred deletion is what makes isLoaded()
        // false.
        pressKey(Qt::Key_F3);
        flushDeletions();
        QVERIFY(!forms().Form3.isLoaded());

        // Row 4 is sura 5, whose record 6 lies past the end of the three-record file, so the
        // window shows empty text without raising an error.
        clickRow(4);
        pressF3InReader();
        QCOMPARE(shownText(), QString());
    }

    void textStaysUntilTheWindowIsClosedAndOpenedAgain()
    {
        QVERIFY(start(QStringLiteral("Divet")));
        clickRow(2);
        pressF3InReader();
        QCOMPARE(shownText(), asStored(record(4)));

        clickRow(8);
        // The window is already open, so the selection change to row 8 has no effect on it.
        pressF3InReader(); // already open: not loaded again
        QCOMPARE(shownText(), asStored(record(4)));

        QVERIFY(activate(&infoWindow()));
        pressKey(Qt::Key_F3);
        flushDeletions();
        QVERIFY(!forms().Form3.isLoaded());

        pressF3InReader();
        // Reopening loads it again for row 8, which is sura 9 and record 10.
        QCOMPARE(shownText(), asStored(record(10)));
    }

    void tabTypesNothingInTheText()
    {
        QVERIFY(start(QStringLiteral("Divet")));
        clickRow(0);
        pressF3InReader();
        QVERIFY(activate(&infoWindow()));
        QCOMPARE(QApplication::focusWidget(), infoWindow().Text1);

        // The text box is the window's only stop, so the focus comes round to it.
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                             std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            pressKey(key, modifiers);
            // Neither Tab nor Shift+Tab may change the text or move the focus away.
            QCOMPARE(shownText(), asStored(record(2)));
            QCOMPARE(QApplication::focusWidget(), infoWindow().Text1);
        }
    }

    void closeButtonUnloads()
    {
        QVERIFY(start(QStringLiteral("Divet")));
        pressF3InReader();
        // close() returns true only when the close was accepted.
        QVERIFY(infoWindow().close());
        flushDeletions();
        QVERIFY(!forms().Form3.isLoaded());
    }

    void unreadableFileEndsTheProgram_data()
    {
        QTest::addColumn<QString>("titleWord");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        // 53 is raised when the file is missing; 62 when it exists but is empty. start(titleWord,
        // 0) writes no file, so the empty case writes one afterwards.
        const QString notFound = QStringLiteral("Run-time error '53':");
        const QString pastEnd = QStringLiteral("Run-time error '62':");
        QTest::newRow("Turkish, missing") << "Divet" << false << notFound;
        QTest::newRow("English, missing") << "Dovet" << false << notFound;
        QTest::newRow("Turkish, empty") << "Divet" << true << pastEnd;
        QTest::newRow("English, empty") << "Dovet" << true << pastEnd;
    }
    void unreadableFileEndsTheProgram()
    {
        QFETCH(QString, titleWord);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QVERIFY(start(titleWord, 0));
        if (exists)
            state->folder().writeFile(InfoFile, QByteArray());

        pressF3InReader();

        QCOMPARE(state->messages.size(), 1);
        QVERIFY2(state->messages.first().startsWith(message), qPrintable(state->messages.first()));
        // Either error must end the program after its single message.
        QVERIFY(ProgramEnd::hasEnded());
    }
};

DIVET_GUI_TEST_MAIN(InfoWindowTest)
#include "infowindow_test.moc"
