/*
 * Builds the program state that each GUI test starts from, and the helpers that drive the program
 * the way a user would. The constructor and the destructor both run resetProgram(), so a test
 * begins with no windows and no loaded texts, and the next test starts clean whatever this one
 * left behind. The constructor also sends fatal errors into messages; the destructor unhooks that
 * reporter after the reset. The setting helpers read and write "divet.dat" in the scoped folder.
 * The input helpers reach the windows through forms() and click or type through QTest.
 */
#include "tests/windows/programstate.h"

#include "codepage/codepage.h"
#include "tests/common/settingrecord.h"
#include "textdata/textstore.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/divetapplication.h"
#include "windows/fatalerrorpath.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/programend.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {
const QString SettingFile = QStringLiteral("divet.dat");

void resetProgram()
{
    // The windows are discarded first and their deferred deletions flushed next, so no window is
    // left holding the text store that is erased after them.
    forms().discardAll();
    flushDeletions();
    TextStore::erase();
    ProgramEnd::reset();
    // An earlier end left the application told to quit, so that every event
    // loop started since (a message box's too) returns at once. Running the
    // application's own loop for one turn clears that, as a fresh start would.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // exec() returns once the queued exit above runs, which is one turn of the loop.
    QCoreApplication::exec();
}
}

ProgramState::ProgramState()
{
    resetProgram();
    // The reporter keeps this object's address, so it must be replaced before this object dies;
    // the destructor does that.
    FatalErrorPath::setReporter(
        [this](const FatalError &error) { messages.append(FatalErrorPath::messageText(error)); });
}

ProgramState::~ProgramState()
{
    resetProgram();
    FatalErrorPath::setReporter({});
}

void ProgramState::writeSetting(const QString &titleWord) const
{
    const QByteArray word = CodePage::encode(CodePage::WindowsTurkish, titleWord).value();
    m_folder.writeFile(SettingFile, settingRecord(word));
}

void ProgramState::writeSettingASaveWouldRewrite(const QString &titleWord) const
{
    QByteArray record = settingRecord(CodePage::encode(CodePage::WindowsTurkish, titleWord).value());
    record[0] = char(record[0] + 2);
    m_folder.writeFile(SettingFile, record);
}

QByteArray ProgramState::readSetting() const
{
    return m_folder.readFile(SettingFile);
}

bool ProgramState::settingExists() const
{
    return QFile::exists(m_folder.file(SettingFile));
}

bool ProgramState::startUp() const
{
    // When start-up fails, the messages collected through the reporter are printed to help explain
    // why.
    const bool started = DivetApplication::startUp();
    if (!started)
        qWarning() << "the program did not start:" << messages;
    return started;
}

Form1 &suraList()
{
    return forms().Form1.get();
}

Form2 &reader()
{
    return forms().Form2.get();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // A failed QVERIFY returns from this helper only; the calling test keeps running, and its own
    // later checks show the failure.
    QVERIFY2(target, "no window has the keyboard");
    QTest::keyClick(target, key, modifiers);
}

void clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    ListBox *list = suraList().List1;
    const QModelIndex line = list->model()->index(row, 0);
    QVERIFY2(line.isValid(), "no such row");
    list->scrollTo(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(line).center());
}

namespace {
// Works on either a menu bar or a popup menu. It gives false when the entry has no geometry (it is
// not laid out) or when the submenu it should open is still hidden when qWaitFor's timeout ends.
bool clickMenuEntry(QWidget *menuOrBar, QAction *entry, QMenu *opens)
{
    QRect place;
    if (auto *bar = qobject_cast<QMenuBar *>(menuOrBar))
        place = bar->actionGeometry(entry);
    else
        place = static_cast<QMenu *>(menuOrBar)->actionGeometry(entry);
    if (!place.isValid())
        return false;
    QTest::mouseClick(menuOrBar, Qt::LeftButton, Qt::NoModifier, place.center());
    // With no submenu to wait for, the click alone counts as success.
    return !opens || QTest::qWaitFor([opens] { return opens->isVisible(); });
}
}

void chooseMenuItem(QAction *item)
{
    Form2 &window = reader();
    QVERIFY(clickMenuEntry(window.menuBar(), window.MDivet->menuAction(), window.MDivet));
    QMenu *menu = window.MDivet;
    // Only the language items sit one level down, under MDil; every other item is clicked straight
    // in MDivet.
    if (window.MDil->actions().contains(item)) {
        QVERIFY(clickMenuEntry(window.MDivet, window.MDil->menuAction(), window.MDil));
        menu = window.MDil;
    }
    QVERIFY(clickMenuEntry(menu, item, nullptr));
}

bool activate(QWidget *window)
{
    window->activateWindow();
    // True once the window is active; false if it does not become active before the wait times
    // out.
    return QTest::qWaitForWindowActive(window);
}

void flushDeletions()
{
    // A null receiver with DeferredDelete runs the pending deleteLater() calls for all objects,
    // and no other posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
