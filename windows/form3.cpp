/*
 * Builds the sura information window: a Close item on F3 and a text box on a picture background.
 * Form_Load sets the title for the active language and rereads the information file through SU. It
 * then shows either the English apology or the record for the selected sura, where list row p maps
 * to record p + 2.
 */
#include "windows/form3.h"

#include "textdata/textstore.h"
#include "windows/form1.h"
#include "windowparts/accessiblenames.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windowparts/picturearea.h"
#include "windowparts/textbox.h"
#include "windowparts/windowlook.h"

#include <QAction>
#include <QIcon>
#include <QMenuBar>
#include <QPlainTextEdit>

using namespace WindowLook;

namespace {

const QString EnglishApology = QStringLiteral("Sorry There is no information in English...!!!");

// The list position of the sura selected in the sura list; -1 for none.
int selectedListPosition()
{
    return forms().Form1->List1->selectedRow();
}

// A text box shows its text up to the first NUL, so a slot the file never
// reached (all NULs) shows as empty.
QString asShown(const QString &record)
{
    // indexOf gives -1 when there is no NUL, and left(-1) returns the whole string. A record "abc"
    // followed by NULs shows as "abc".
    return record.left(record.indexOf(QChar(0)));
}

} // namespace

Form3::Form3()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QString());
    setWindowIcon(WindowLook::programIcon());
    setFont(defaultFont());

    MMenu = menuBar()->addMenu(QStringLiteral("Menu"));
    MMenu->setObjectName(QStringLiteral("MMenu"));
    MClose = MMenu->addAction(QStringLiteral("Close"));
    MClose->setObjectName(QStringLiteral("MClose"));
    MClose->setShortcut(Qt::Key_F3);
    connect(MClose, &QAction::triggered, this, &Form3::MClose_Click);

    auto *clientArea = new PictureArea(QStringLiteral(":/assets/background.jpg"),
                                       bgr(0x00FFFFFF));
    setCentralWidget(clientArea);

    Text1 = new TextBox(QStringLiteral("Text1"), clientArea);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 120, 6855, 6015));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFont(WindowLook::font(QStringLiteral("MS Sans Serif"), 12, true));
    AccessibleNames::name(Text1, QStringLiteral("Sure bilgisi"), QStringLiteral("Sura information"));
    setBackColour(Text1, bgr(0x00C0E0FF));
    Text1->setFocus();

    // The client height plus the menu bar's, since the window's size includes the menu bar.
    resize(twips(7110), twips(6360) + menuBar()->sizeHint().height());
    centreWhenFirstShown(this);
}

void Form3::Form_Load()
{
    const std::optional<Language> language = TextStore::texts().language;
    // With no language set, neither title is applied, so it stays empty, and the record is shown
    // rather than the apology.
    if (language == Language::Turkish)
        setWindowTitle(QStringLiteral("Sure Bilgisi"));
    if (language == Language::English)
        setWindowTitle(QStringLiteral("Sura Information"));
    // The file is read again on each load, so the window always shows what the file holds now.
    SU();
    if (language == Language::English)
        Text1->setPlainText(EnglishApology);
    else
        Text1->setPlainText(asShown(Info.InfoRecord(Int16(selectedListPosition()) + Int16(2))));
}

void Form3::MClose_Click()
{
    close();
}

void Form3::SU()
{
    Info.SU();
}
