// The words Qt itself supplies, in the language of the system the program
// runs on: the fatal-error message box's buttons and the edit menus of the
// text boxes. Run under a Turkish locale, an English one and one that Qt
// has no translation for (LANG; under Wine, a Windows whose user locale
// follows it): DIVET_EXPECTED_LOCALE names the locale the program should
// see, DIVET_EXPECTED_WORDS the language of Qt's words then.

#include "tests/common/fixturedatabase.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "search/form5.h"
#include "windowparts/forms.h"
#include "windows/fatalerrorpath.h"
#include "windows/form2.h"
#include "windows/programend.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

struct Words {
    QString ok;
    QString showDetails;
    // The items of a text box's edit menu, in order; of a read-only one's.
    QStringList editing;
    QStringList reading;
};

Words expectedWords()
{
    const QString language = qEnvironmentVariable("DIVET_EXPECTED_WORDS");
    if (language == QStringLiteral("Turkish"))
        return {QStringLiteral("Tamam"), QStringLiteral("Ayrıntıları Göster..."),
                {QStringLiteral("Geri al"), QStringLiteral("Yinele"), QStringLiteral("Kes"),
                 QStringLiteral("Kopyala"), QStringLiteral("Yapıştır"), QStringLiteral("Sil"),
                 QStringLiteral("Tümünü Seç")},
                {QStringLiteral("Kopyala"), QStringLiteral("Tümünü Seç")}};
    if (language == QStringLiteral("English"))
        return {QStringLiteral("OK"), QStringLiteral("Show Details..."),
                {QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Cut"), QStringLiteral("Copy"),
                 QStringLiteral("Paste"), QStringLiteral("Delete"), QStringLiteral("Select All")},
                {QStringLiteral("Copy"), QStringLiteral("Select All")}};
    qFatal("DIVET_EXPECTED_WORDS is Turkish or English, not \"%s\"", qPrintable(language));
}

// A word as the user reads it: without its mnemonic's "&" and the shortcut
// a menu item shows after a tab.
QString shownWord(const QString &text)
{
    return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

// Right-clicks the text box as the user does, through its window, and gives
// the items of the menu that opens, separators left out; the menu is closed
// again.
QStringList contextMenuWords(QWidget *box)
{
    QWidget *window = box->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, box->mapTo(window, box->rect().center()));
    QMenu *menu = nullptr;
    if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
        return {QStringLiteral("(no menu opened)")};
    QStringList words;
    for (const QAction *item : menu->actions())
        if (!item->isSeparator())
            words.append(shownWord(item->text()));
    menu->close();
    return words;
}

// What the fatal-error message box showed: its buttons' words, sorted, its
// text and the text behind its details button.
struct ShownBox {
    QStringList buttons;
    QString text;
    QString details;
};

// Starts the program, which fails, and reads the real message box it shows,
// closing it with Enter.
ShownBox failedStartUpsBox()
{
    FatalErrorPath::setReporter({});
    ShownBox shown;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        watch.stop();
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            shown.buttons << shownWord(button->text());
        shown.buttons.sort();
        shown.text = box->text();
        shown.details = box->detailedText();
        QTest::keyClick(box, Qt::Key_Return);
    });
    watch.start();
    if (DivetApplication::startUp())
        shown.text = QStringLiteral("(the start-up went through)");
    return shown;
}

} // namespace

class QtWordsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramState> state;
    const Words words = expectedWords();

private slots:
    void init() { state = std::make_unique<ProgramState>(); }
    void cleanup() { state.reset(); }

    void theProgramSeesTheSystemsLanguage()
    {
        QCOMPARE(QLocale::system().name(), qEnvironmentVariable("DIVET_EXPECTED_LOCALE"));
    }

    // A start-up that fails (the data pack is missing) shows the real
    // message box, whose one button is Qt's "OK".
    void fatalErrorBoxNamesItsButtonInTheSystemsLanguage()
    {
        state->writeSetting(QStringLiteral("Divet"));
        const ShownBox box = failedStartUpsBox();

        QCOMPARE(box.buttons, QStringList{words.ok});
        QCOMPARE(ProgramEnd::exitStatus(), std::optional<int>(FatalErrorPath::ExitStatus));
    }

    // A start-up that fails on a damaged data pack keeps the reason behind
    // the box's details button, which Qt names.
    void fatalErrorBoxKeepsTheReasonBehindItsDetailsButton()
    {
        FixtureDatabase().withRowClaimingColumns(5, 300).write(state->folder().path());
        state->writeSetting(QStringLiteral("Divet"));
        const ShownBox box = failedStartUpsBox();

        QStringList expected{words.ok, words.showDetails};
        expected.sort();
        QCOMPARE(box.buttons, expected);
        QVERIFY2(box.text.startsWith(QStringLiteral("Run-time error '3343':")), qPrintable(box.text));
        QVERIFY2(box.details.startsWith(QStringLiteral("A row holds no more columns than its table's definition says "
                                                       "a row may hold: 300 columns, of at most 6 (table divet, row 5, ")),
                 qPrintable(box.details));
    }

    void editMenusSpeakTheSystemsLanguage_data()
    {
        QTest::addColumn<QString>("textBox");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("search field") << "search field" << words.editing;
        QTest::newRow("reader's text, read-only") << "reader's text" << words.reading;
    }
    void editMenusSpeakTheSystemsLanguage()
    {
        QFETCH(QString, textBox);
        QFETCH(QStringList, items);
        FixtureDatabase().write(state->folder().path());
        state->writeSetting(QStringLiteral("Divet"));
        QVERIFY(state->startUp());
        QWidget *box = reader().RichTextBox1;
        if (textBox == QStringLiteral("search field")) {
            QVERIFY(activate(&reader()));
            pressKey(Qt::Key_F4);
            QVERIFY(forms().Form5.isLoaded());
            box = forms().Form5.get().Text1;
        }

        QCOMPARE(contextMenuWords(box), items);
    }
};

DIVET_GUI_TEST_MAIN(QtWordsTest)
#include "qtwords_test.moc"
