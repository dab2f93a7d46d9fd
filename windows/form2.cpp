/*
 * Builds the reader window: a menu whose items are wired to the handlers through addMenuItem, and
 * a read-only verse box on a picture background. The verse shown is worked out from the sura
 * list's selected row plus VerseOffset. showVerse adds the offset to the sura's first verse and
 * shows that verse's text, and showCaption rebuilds the title from TitleWord. StartSura,
 * OpenVerse, the F1/F2 handlers and ClearReading each set VerseOffset, and the first four then
 * call showVerse and showCaption. Closing the window, Exit and Form_Unload all lead to ShutDown.
 */
#include "windows/form2.h"

#include "about/frmabout.h"
#include "search/form5.h"
#include "textdata/textstore.h"
#include "windows/form1.h"
#include "windows/form3.h"
#include "windowparts/accessiblenames.h"
#include "windowparts/forms.h"
#include "windows/languageswitch.h"
#include "windowparts/listbox.h"
#include "windowparts/picturearea.h"
#include "windows/readercaption.h"
#include "windows/versereference.h"
#include "windowparts/readerlink.h"
#include "windows/shutdown.h"
#include "windowparts/windowlook.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTextEdit>

using namespace WindowLook;

namespace {

// The reader's text before any verse: one bold 13.5-point paragraph.
const char *const InitialDocument =
    "<p style=\"font-family:'MS Shell Dlg'; font-size:13.5pt; font-weight:700;\">RichTextBox1</p>";

// The row selected in the sura list, or -1 when none is, as ListBox::selectedRow reports it.
int selectedListPosition()
{
    return forms().Form1->List1->selectedRow();
}

} // namespace

// CustomizeWindowHint turns off the platform's default decorations, so only the title bar, system
// menu, minimise/maximise and close buttons listed here appear.
Form2::Form2()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                               | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Divet"));
    setWindowIcon(WindowLook::programIcon());

    MDivet = menuBar()->addMenu(QStringLiteral("Divet"));
    MDivet->setObjectName(QStringLiteral("MDivet"));
    // The reader's shortcuts are F1 to F4; addMenuItem gives each one window context, so they act
    // only while the reader is the active window.
    MOA = addMenuItem(MDivet, "MOA", QStringLiteral("Önceki Ayet"), &Form2::MOA_Click, Qt::Key_F1);
    MSA = addMenuItem(MDivet, "MSA", QStringLiteral("Sonraki Ayet"), &Form2::MSA_Click, Qt::Key_F2);
    MDil = MDivet->addMenu(QStringLiteral("Dil"));
    MDil->setObjectName(QStringLiteral("MDil"));
    MTrk = addMenuItem(MDil, "MTrk", QStringLiteral("Türkçe"), &Form2::MTrk_Click);
    MEng = addMenuItem(MDil, "MEng", QStringLiteral("İngilizce"), &Form2::MEng_Click);
    MSB = addMenuItem(MDivet, "MSB", QStringLiteral("Sure Bilgisi"), &Form2::MSB_Click, Qt::Key_F3);
    MFind = addMenuItem(MDivet, "MFind", QStringLiteral("Bul"), &Form2::MFind_Click, Qt::Key_F4);
    MAbout = addMenuItem(MDivet, "MAbout", QStringLiteral("Hakkında"), &Form2::MAbout_Click);
    MExit = addMenuItem(MDivet, "MExit", QStringLiteral("Çıkış"), &Form2::MExit_Click);

    // The client area's minimum size is what keeps the window from shrinking below the start-up
    // layout; only fitWithin lowers it.
    auto *clientArea = new PictureArea(QStringLiteral(":/assets/background.jpg"),
                                       bgr(0x0000C000));
    clientArea->setMinimumSize(clientAreaSize());
    setCentralWidget(clientArea);

    RichTextBox1 = new QTextEdit(clientArea);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // The verse box is placed by fixed geometry, not by a layout, so growing the window leaves the
    // box where it is.
    RichTextBox1->setGeometry(twipsRect(120, 120, 8415, 6795));
    RichTextBox1->setFont(WindowLook::font(QStringLiteral("MS Sans Serif"), 13.5, true));
    setBackColour(RichTextBox1, bgr(0x00C0E0FF));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichTextBox1->setFocusPolicy(Qt::StrongFocus);
    RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichTextBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox1->setHtml(QString::fromLatin1(InitialDocument));
    AccessibleNames::name(RichTextBox1, QStringLiteral("Ayet"), QStringLiteral("Verse"));
    RichTextBox1->setFocus();
    RichTextBox1->installEventFilter(this);

    // The opener looks the reader up through forms() at each call instead of capturing this.
    ReaderLink::setVerseOpener(
        [](int listPosition, int verse) { forms().Form2->OpenVerse(listPosition, verse); });

    // No smaller than its client area; a window manager may maximise it, and
    // the verse box then keeps its place and size.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // minimumSizeHint is the client area's minimum plus the menu bar, so the window starts at
    // exactly that size.
    resize(minimumSizeHint());
}

QSize Form2::clientAreaSize()
{
    return twipsSize(8670, 7380);
}

void Form2::fitWithin(QSize frame)
{
    // The excess in each direction, with negatives clamped to 0. For example, a 900x700 frame
    // fitted within 800x720 gives an excess of (100, 0).
    const QSize over = (frameGeometry().size() - frame).expandedTo(QSize(0, 0));
    if (over.isNull())
        return;
    QWidget *clientArea = centralWidget();
    // The minimum must come down before the resize below, or the old minimum would clamp the
    // window back to its size.
    clientArea->setMinimumSize((clientArea->minimumSize() - over).expandedTo(QSize(0, 0)));
    RichTextBox1->resize((RichTextBox1->size() - over).expandedTo(QSize(0, 0)));
    // The window's own minimum follows the client area's at once, not when
    // the layout next runs, so that it may be made smaller now.
    layout()->activate();
    resize(size() - over);
}

void Form2::showEvent(QShowEvent *event)
{
    // Start-up position: centred on the screen, once the final size is known
    // and before the window first appears.
    if (!m_placed) {
        m_placed = true;
        const QRect screenArea = screen()->availableGeometry();
        // The shift that puts the frame's centre on the work area's centre, added to the current
        // position. m_placed makes this happen only on the first show.
        move(screenArea.center() - frameGeometry().center() + pos());
    }
    QMainWindow::showEvent(event);
}

QAction *Form2::addMenuItem(QMenu *menu, const char *name, const QString &caption,
                            void (Form2::*handler)(), QKeySequence shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

// Nothing to do on load; the start-up work is done elsewhere.
void Form2::Form_Load()
{
}

void Form2::showVerse(int listPosition)
{
    const Texts &texts = TextStore::texts();
    // SuraFirst takes the list position, not the sura number. Adding the offset gives the verse's
    // index in the whole text.
    Int16 verse = texts.SuraFirst(listPosition);
    verse += VerseOffset;
    RichTextBox1->setPlainText(texts.VerseText(verse));
}

void Form2::showCaption(int listPosition)
{
    setWindowTitle(ReaderCaption(TitleWord, TextStore::texts(), listPosition));
}

void Form2::OpenVerse(int listPosition, int verse)
{
    // The row is chosen as a click would choose it; when choose reports false, the reader and
    // VerseOffset stay as they were.
    if (!forms().Form1->List1->choose(listPosition))
        return;
    // The offset is the verse less the sura's first verse. For example, a first verse of 7 and a
    // verse of 10 give offset 3, so F1/F2 go on from there.
    Int16 offset(verse);
    offset -= TextStore::texts().SuraFirst(listPosition);
    VerseOffset = offset;
    showVerse(listPosition);
    showCaption(listPosition);
}

void Form2::StartSura(int listPosition)
{
    VerseOffset = 0;
    showVerse(listPosition);
    showCaption(listPosition);
}

void Form2::ClearReading()
{
    // Only the text and offset are reset; the caption keeps whatever the language switch set.
    RichTextBox1->setPlainText(QString());
    VerseOffset = 0;
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    // Only Ctrl+C with no selection is taken over; with a selection the event passes on, and the
    // text box copies as usual.
    if (watched == RichTextBox1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)
        && !RichTextBox1->textCursor().hasSelection()) {
        const QString verse = VerseWithReference(TextStore::texts(), selectedListPosition(), VerseOffset);
        if (!verse.isEmpty())
            QGuiApplication::clipboard()->setText(verse);
        // The key is consumed even when nothing was copied, for example with no sura selected, so
        // the box's own copy never runs with an empty selection.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form2::MSA_Click()
{
    const int position = selectedListPosition();
    // The last offset is the verse count less 1. A sura of 7 verses allows offsets 0 to 6.
    Int16 lastOffset = TextStore::texts().SuraCount(SuraOf(position));
    lastOffset -= 1;
    // At the last verse nothing moves, but the caption is still refreshed.
    if (VerseOffset < lastOffset) {
        VerseOffset += 1;
        showVerse(position);
    }
    showCaption(position);
}

void Form2::MOA_Click()
{
    // The offset never goes below 0, the sura's first verse.
    if (VerseOffset > 0) {
        VerseOffset -= 1;
        showVerse(selectedListPosition());
    }
    showCaption(selectedListPosition());
}

namespace {
// Shows a window beside the reader, loading it first if it isn't loaded.
template <typename Window>
void showModeless(WindowSlot<Window> &slot)
{
    Window &window = slot.get();
    window.show();
    window.raise();
    window.activateWindow();
}
}

void Form2::MSB_Click()
{
    showModeless(forms().Form3);
}

void Form2::MFind_Click()
{
    showModeless(forms().Form5);
}

void Form2::MAbout_Click()
{
    showModeless(forms().frmAbout);
}

void Form2::MTrk_Click()
{
    ApplyTurkish();
}

void Form2::MEng_Click()
{
    ApplyEnglish();
}

void Form2::MExit_Click()
{
    ShutDown();
}

void Form2::Form_Unload()
{
    ShutDown();
}

void Form2::closeEvent(QCloseEvent *event)
{
    // Accepting first lets the window close. ShutDown then unloads both main windows, and its own
    // guard stops this handler's re-entry from running the sequence twice.
    event->accept(); // closing is never refused
    Form_Unload();
}
