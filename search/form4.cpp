/*
 * Builds the results window and answers its list: a single click shows the hit's verse in the text
 * box, and Enter or a double click opens it in the reader. List row p maps to hit p + 1 in Hits,
 * which the search window fills. Form_Load empties the verse, zeroes the count and titles the
 * window in the loaded language.
 */
#include "search/form4.h"

#include "search/versesearch.h"
#include "textdata/textstore.h"
#include "windowparts/accessiblenames.h"
#include "windowparts/listbox.h"
#include "windowparts/readerlink.h"
#include "windowparts/textbox.h"
#include "windowparts/windowlook.h"

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>

using namespace WindowLook;

Form4::Form4()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Divet"));
    setWindowIcon(WindowLook::programIcon());
    setFont(defaultFont());
    resize(twipsSize(7095, 6930));
    centreWhenFirstShown(this);
    // Opening a result makes the reader the active window: the tooltips of
    // cut lines show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(120, 120, 6855, 3570));

    Text1 = new TextBox(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 3840, 6855, 2655));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(5880, 6600, 855, 255));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reached with Tab, so a screen reader reads the count out: the count
    // is the label's name, what it counts its description.
    Label1->setFocusPolicy(Qt::TabFocus);

    AccessibleNames::name(List1, QStringLiteral("Bulunan ayetler"), QStringLiteral("Verses found"));
    AccessibleNames::name(Text1, QStringLiteral("Seçilen ayet"), QStringLiteral("Selected verse"));
    AccessibleNames::describe(Label1, QStringLiteral("Bulunan ayet sayısı"),
                          QStringLiteral("Number of verses found"));

    setTabOrder(List1, Text1);
    setTabOrder(Text1, Label1);
    // Focus starts on the list, the first in the tab order List1, Text1, Label1.
    List1->setFocus();

    // A chosen line drives the verse preview; an opened line drives the reader.
    connect(List1, &ListBox::chosen, this, &Form4::List1_Click);
    connect(List1, &ListBox::opened, this, &Form4::List1_DblClick);
}

void Form4::Form_Load()
{
    Text1->setPlainText(QString());
    Label1->setText(QStringLiteral("0"));
    // With no language loaded, the title stays "Divet".
    if (const std::optional<Language> language = TextStore::texts().language)
        setWindowTitle(TitleWords::of(*language));
}

void Form4::List1_Click()
{
    const int p = List1->selectedRow();
    // Row 0 reads HitVerse(1); any slot outside 1..HitTotal holds 0.
    Text1->setPlainText(TextStore::texts().VerseText(Hits.HitVerse(Int16(p) + Int16(1))));
}

void Form4::List1_DblClick()
{
    const int p = List1->selectedRow();
    const int verse = Hits.HitVerse(Int16(p) + Int16(1));
    const int listPosition = VerseSearch::listPositionOf(TextStore::texts(), verse);
    // A slot of 0, or a verse that no sura range holds (listPositionOf gives -1), opens nothing.
    if (verse > 0 && listPosition >= 0)
        ReaderLink::openVerse(listPosition, verse);
}
