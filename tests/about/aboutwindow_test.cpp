/*
 * Drives the About window through the reader's menu and checks its captions, font styles, colours
 * and frame, how the web line opens its address by mouse and keyboard, and when the window loads
 * and unloads. Each test gets a fresh ProgramState made in init and dropped in cleanup. https
 * addresses are handed to BrowserRequests instead of a browser, and its list is cleared after each
 * test, so every test counts only the addresses its own clicks and keys opened.
 */
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"
#include "tests/common/screenplacement.h"

#include "about/frmabout.h"
#include "windows/form2.h"
#include "windowparts/commandbutton.h"
#include "windowparts/forms.h"
#include "windowparts/windowlook.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QUrl>

// Stands in for the browser: counts the addresses handed over.
class BrowserRequests : public QObject {
    Q_OBJECT

public:
    // Every address handed over, in the order it came.
    QList<QUrl> urls;

public slots:
    // A slot because setUrlHandler calls the handler by its method name.
    void openUrl(const QUrl &url) { urls.append(url); }
};

class AboutWindowTest : public QObject {
    Q_OBJECT

private:
    BrowserRequests browser;
    // Made in init and reset in cleanup, so no test sees another's windows or settings.
    std::unique_ptr<ProgramState> state;

    // About, chosen in the reader's menu.
    static frmAbout &openAbout()
    {
        reader().MAbout_Click();
        // The form the click loaded, or the one already open, as aboutWhileOpenDoesNotLoadAgain
        // checks.
        return forms().frmAbout.get();
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run; cleanupTestCase removes it so nothing is handed to the
        // browser object after the tests end.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    void init() { state = std::make_unique<ProgramState>(); }
    void cleanup()
    {
        state.reset();
        // Each test counts addresses from zero.
        browser.urls.clear();
    }

    void loadSetsTheCaptions()
    {
        const frmAbout &about = openAbout();
        QCOMPARE(about.Label1->text(), QStringLiteral("Divet 1.0 Hakkında"));
        QCOMPARE(about.Label3->text(), QStringLiteral("email: ") + frmAbout::EmailAddress);
        QCOMPARE(about.Label4->text(), QStringLiteral("web adresi: ") + frmAbout::WebAddress);
        QVERIFY(frmAbout::EmailAddress.contains(QLatin1Char('@')));

        const QString credits = about.Label2->text();
        QVERIFY(!credits.contains(QLatin1Char('\r')));
        const QStringList lines = credits.split(QLatin1Char('\n'));
        // Six lines: an empty first one, four credit lines that must hold text, and the update
        // line; no '\r' may be left from CR LF breaks.
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines.first().isEmpty());
        for (int line = 1; line <= 4; ++line)
            QVERIFY2(!lines.at(line).trimmed().isEmpty(), qPrintable(credits));
        QCOMPARE(lines.last(), QStringLiteral("Güncelleme: 17.10.2015"));
    }

    void loadSetsTheFontStyles()
    {
        const frmAbout &about = openAbout();
        QVERIFY(about.Label1->font().bold());
        QVERIFY(about.Label2->font().bold());
        QVERIFY(about.Label3->font().bold());
        QVERIFY(!about.Label3->font().underline());
        QVERIFY(about.Label4->font().bold());
        QVERIFY(about.Label4->font().underline());
        // Only the styles change: the sizes stay those of the default font.
        QCOMPARE(about.Label4->font().pointSizeF(), WindowLook::defaultFont().pointSizeF());
    }

    void webLineOpensTheAddressOncePerClick()
    {
        frmAbout &about = openAbout();
        // The label keeps the arrow cursor, not a pointing hand.
        QCOMPARE(about.Label4->cursor().shape(), Qt::ArrowCursor);
        // Beside the text, at the far right of the label.
        const QPoint besideText(about.Label4->width() - 3, about.Label4->height() / 2);
        QTest::mouseClick(about.Label4, Qt::LeftButton, {}, besideText);
        // Every click opens once: one click, one address; a second click, a second address.
        QCOMPARE(browser.urls.size(), 1);
        QTest::mouseClick(about.Label4, Qt::LeftButton, {}, besideText);
        QCOMPARE(browser.urls.size(), 2);
        QCOMPARE(browser.urls.last(), QUrl(frmAbout::WebAddress));
        // Opening the address leaves the window open.
        QVERIFY(about.isVisible());

        QTest::mouseClick(about.Label3, Qt::LeftButton);
        QTest::mouseClick(about.Label4, Qt::RightButton);
        // The click on the e-mail line and the right click on the web line open nothing, so the
        // count stays at 2.
        QCOMPARE(browser.urls.size(), 2);
    }

    void webLineOpensNothingWhenTheButtonIsReleasedElsewhere()
    {
        frmAbout &about = openAbout();
        const QPoint onText(5, about.Label4->height() / 2);
        // Pressed on the line, dragged off it to the right and below, released.
        for (const QPoint outside : {QPoint(about.Label4->width() + 10, about.Label4->height() / 2),
                                     QPoint(5, about.Label4->height() + 10), QPoint(-5, -5)}) {
            QTest::mousePress(about.Label4, Qt::LeftButton, {}, onText);
            QTest::mouseRelease(about.Label4, Qt::LeftButton, {}, outside);
        }
        // None of the three drags opens the address: the press and the release must both fall on
        // the line.
        QCOMPARE(browser.urls.size(), 0);
        // Pressed elsewhere and released on the line.
        QTest::mousePress(about.Label3, Qt::LeftButton);
        QTest::mouseRelease(about.Label4, Qt::LeftButton, {}, onText);
        QCOMPARE(browser.urls.size(), 0);
        // A whole click on the line still opens it.
        QTest::mouseClick(about.Label4, Qt::LeftButton, {}, onText);
        QCOMPARE(browser.urls.size(), 1);
    }

    void webLineIsReachedWithTabAndOpenedWithEnterOrSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void webLineIsReachedWithTabAndOpenedWithEnterOrSpace()
    {
        QFETCH(int, key);
        frmAbout &about = openAbout();
        QVERIFY(activate(&about));
        // Tamam holds the focus when the window is activated; one Tab moves it to the web line.
        QCOMPARE(QApplication::focusWidget(), about.Command1);
        const QImage unfocused = about.Label4->grab().toImage();

        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about.Label4);
        // The focused label must look different from the unfocused one, so a keyboard user can see
        // where the focus is.
        QVERIFY2(about.Label4->grab().toImage() != unfocused, "nothing shows that the web line has the focus");
        pressKey(Qt::Key(key));
        QCOMPARE(browser.urls, QList<QUrl>{QUrl(frmAbout::WebAddress)});
        QVERIFY(about.isVisible());

        // Held down: the key repeats, the address is opened once.
        for (const bool autoRepeat : {false, true, true}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(about.Label4, &press);
        }
        // The first press, not a repeat, opens once more and the two repeats open nothing: 1 + 1 =
        // 2.
        QCOMPARE(browser.urls.size(), 2);

        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about.Command1);
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        // Tab from the web line returns to Tamam and Shift+Tab goes back to the line.
        QCOMPARE(QApplication::focusWidget(), about.Label4);
    }

    void webLineTakesNoFocusFromAClick()
    {
        frmAbout &about = openAbout();
        QVERIFY(activate(&about));
        QTest::mouseClick(about.Label4, Qt::LeftButton);
        QCOMPARE(browser.urls.size(), 1);
        // The click opens the address but leaves the focus on Tamam.
        QCOMPARE(QApplication::focusWidget(), about.Command1);
    }

    void aboutWhileOpenDoesNotLoadAgain()
    {
        frmAbout &about = openAbout();
        QVERIFY(about.isVisible());
        about.Label1->setText(QStringLiteral("changed"));
        QCOMPARE(&openAbout(), &about);
        // The changed caption survives a second About, so the open form was reused and not loaded
        // again.
        QCOMPARE(about.Label1->text(), QStringLiteral("changed"));
    }

    void tamamUnloadsAndTheNextOpeningLoadsAgain()
    {
        frmAbout &about = openAbout();
        about.Label1->setText(QStringLiteral("changed"));
        QTest::mouseClick(about.Command1, Qt::LeftButton);
        flushDeletions();
        QVERIFY(!forms().frmAbout.isLoaded());

        // The new form shows the original caption, so the changed one went with the unloaded form.
        QCOMPARE(openAbout().Label1->text(), QStringLiteral("Divet 1.0 Hakkında"));
    }

    // Each of these keys on the focused Tamam unloads the window, as a click does.
    void returnOnTamamUnloads_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void returnOnTamamUnloads()
    {
        QFETCH(int, key);
        frmAbout &about = openAbout();
        QVERIFY(activate(&about));
        QCOMPARE(QApplication::focusWidget(), about.Command1);
        pressKey(Qt::Key(key));
        flushDeletions();
        QVERIFY(!forms().frmAbout.isLoaded());
    }

    void tamamIsRaisedInItsColourAndShowsItsFocus()
    {
        frmAbout &about = openAbout();
        QVERIFY(activate(&about));
        QCOMPARE(QApplication::focusWidget(), about.Command1);
        const QImage focused = about.Command1->grab().toImage();
        about.Command1->clearFocus();
        const QImage unfocused = about.Command1->grab().toImage();
        // The images taken before and after clearFocus must differ.
        QVERIFY2(focused != unfocused, "nothing shows that Tamam has the focus");

        // A lavender face, lit at its left edge and shaded at its right.
        const QColor lavender = WindowLook::bgr(0x00FFC0C0);
        const int middle = unfocused.height() / 2;
        // Sampled a sixth of the way in, clear of the lit left edge.
        QCOMPARE(unfocused.pixelColor(unfocused.width() / 6, middle), lavender);
        // Lighter at the left and darker at the right than the face: the raised look.
        QVERIFY(unfocused.pixelColor(0, middle).lightness() > lavender.lightness());
        QVERIFY(unfocused.pixelColor(unfocused.width() - 1, middle).lightness() < lavender.lightness());
    }

    void windowHasNoTitleBarAndShowsItsColours()
    {
        frmAbout &about = openAbout();
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(isCentredOnScreen(about));
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        const QImage label = about.Label2->grab().toImage();
        // A pixel near the bottom-right corner of Label2 shows its background colour.
        QCOMPARE(QColor(label.pixel(label.width() - 2, label.height() - 2)), WindowLook::bgr(0x00C00000));

        QVERIFY(!about.Image2->pixmap().isNull());
        // The picture keeps its size as given in twips, converted by WindowLook.
        QCOMPARE(about.Image2->size(), WindowLook::twipsSize(3330, 3360));
        const QImage photo = about.Image2->grab().toImage();
        // The photo must not be a blank face: either its corner and centre differ, or its corner
        // is not the background colour.
        QVERIFY(photo.pixel(2, 2) != photo.pixel(photo.width() / 2, photo.height() / 2)
                || photo.pixel(2, 2) != WindowLook::bgr(0x00C00000).rgb());
    }
};

// Q_OBJECT classes declared in a source file need its moc output included after them, as the next
// line does.
DIVET_GUI_TEST_MAIN(AboutWindowTest)
#include "aboutwindow_test.moc"
