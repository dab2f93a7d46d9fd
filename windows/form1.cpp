/*
 * The sura list window: a fixed-size window with the background picture, whose list starts the
 * chosen row's sura in the reader. Form_Load reads the remembered language and starts loading the
 * texts and decoding the picture ahead. It then builds the reader and applies the language, and
 * finally shows both windows and places them. Closing this window is always accepted and runs the
 * shut-down sequence.
 */
#include "windows/form1.h"

#include "settings/languagesetting.h"
#include "textdata/language.h"
#include "textdata/textsloading.h"
#include "windowparts/accessiblenames.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windowparts/windowlook.h"
#include "windows/form2.h"
#include "windows/languageswitch.h"
#include "windows/mainwindowplacement.h"
#include "windows/shutdown.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>

using namespace WindowLook;

Form1::Form1()
    : PictureArea(QStringLiteral(":/assets/background.jpg"), bgr(0x0000C000))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Divet"));
    setWindowIcon(WindowLook::programIcon());
    setGeometry(twipsRect(270, 2880, 3510, 5820));
    setFixedSize(twipsSize(3510, 5820));

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(120, 120, 3255, 5580));
    List1->setFont(WindowLook::font(QStringLiteral("System"), 9.75, true));
    setBackColour(List1, bgr(0x00C0E0FF));
    connect(List1, &ListBox::chosen, this, &Form1::List1_Click);
    AccessibleNames::name(List1, QStringLiteral("Sure listesi"), QStringLiteral("Sura list"));
    // Choosing a sura makes the reader the active window: the tooltips of
    // cut names show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    Picon = new QLabel(this);
    Picon->setObjectName(QStringLiteral("Picon"));
    Picon->setGeometry(twipsRect(4440, 1320, 615, 615));
    Picon->setPixmap(WindowLook::programIcon().pixmap(32, 32));
    Picon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AccessibleNames::name(Picon, QStringLiteral("Divet simgesi"), QStringLiteral("Divet icon"));

    List1->setFocus();
}

void Form1::Form_Load()
{
    const QString remembered = LoadLanguage();
    // The texts load while the reader is built.
    std::optional<TextsLoading> texts;
    // The texts are loaded ahead only when the remembered word maps to a language; otherwise no
    // language is applied here.
    if (const std::optional<Language> language = TitleWords::languageOf(remembered))
        texts = TextsLoading::ahead(*language);
    // Decoded behind the texts while the reader is built, in time for the
    // windows' first frame: the texts are wanted first.
    PictureArea::prepare(QStringLiteral(":/assets/background.jpg"), Form2::clientAreaSize());
    Form2 &reader = forms().Form2.get();
    // Set after get(), which has already run the reader's Form_Load on first use.
    reader.TitleWord = remembered;
    if (texts)
        ApplyLanguage(std::move(*texts));

    show();
    reader.show();
    PlaceMainWindows(*this, reader);
}

void Form1::List1_Click()
{
    // get() builds and loads the reader again if it was closed, so every choice reaches a live
    // reader.
    Form2 &reader = forms().Form2.get();
    reader.StartSura(List1->selectedRow());
    reader.activateWindow();
    reader.raise();
}

void Form1::Form_Unload()
{
    ShutDown();
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept(); // closing is never refused
    Form_Unload();
}
