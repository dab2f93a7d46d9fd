#include "search/form5.h"

#include "search/form4.h"
#include "search/versesearch.h"
#include "textdata/datapack.h"
#include "textdata/textstore.h"
#include "windowparts/accessiblenames.h"
#include "windowparts/commandbutton.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windowparts/windowlook.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <array>

using namespace WindowLook;

namespace {
constexpr int EnterKey = 13;

// The verse texts of one search's lines, shared with the block that held
// them when the search ran: a language applied later leaves the lines as
// they were.
class VerseLineTexts : public LineTexts {
public:
    explicit VerseLineTexts(std::shared_ptr<const TextBlock> block) : m_block(std::move(block)) {}

    QString text(quint64 key) const override { return m_block->text(TextBlock::Span::fromKey(key)); }

private:
    std::shared_ptr<const TextBlock> m_block;
};

// Showing a window that is shown already brings nothing up: the results
// window, open from the last search, would stay behind the reader.
void bringToFront(Form4 &results)
{
    results.show();
    results.raise();
    results.activateWindow();
    results.List1->setFocus();
}
}

Form5::Form5()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Divet"));
    setWindowIcon(WindowLook::programIcon());
    setFont(defaultFont());
    resize(twipsSize(3630, 1485));
    centreWhenFirstShown(this);

    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(360, 240, 3015, 375));
    Text1->installEventFilter(this);

    Command1 = new CommandButton(QStringLiteral("â"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(360, 720, 255, 255));

    Command2 = new CommandButton(QStringLiteral("Ara"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(1080, 840, 1575, 375));

    AccessibleNames::name(Text1, QStringLiteral("Aranacak kelime"), QStringLiteral("Text to search for"));
    AccessibleNames::name(Command1, QStringLiteral("â harfini ekle"), QStringLiteral("Add the letter â"));
    AccessibleNames::name(Command2, QStringLiteral("Ara"), QStringLiteral("Search"));

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);
}

void Form5::Form_Load()
{
    setWindowTitle(QStringLiteral("Aranacak Kelime"));
    Text1->clear();
}

void Form5::Command1_Click()
{
    Text1->setText(Text1->text() + QStringLiteral("â"));
    Text1->setFocus();
}

void Form5::Command2_Click()
{
    startSearch();
}

void Form5::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == EnterKey)
        startSearch();
}

void Form5::showEvent(QShowEvent *event)
{
    // Shown again with the last term: typing replaces it, Enter searches it.
    if (!event->spontaneous()) {
        Text1->setFocus();
        Text1->selectAll();
    }
    QWidget::showEvent(event);
}

bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Text1_KeyPress(EnterKey);
    }
    return QWidget::eventFilter(watched, event);
}

void Form5::startSearch()
{
    SearchTerm = Text1->text();
    MsgFind();
}

void Form5::MsgFind()
{
    const Texts &texts = TextStore::texts();
    ResultCount = 0;
    Form4 &results = forms().Form4.get();
    // The memory of the last search's lines holds this one's.
    QList<ListLine> lines = results.List1->clearForRefill();

    // The lines go into the list at once after the scan: nothing is drawn
    // before the handler returns, and one insertion lays the list out once
    // instead of once per hit. A line is the number of its head, made once
    // for each sura during this search, and the place of its verse in the
    // block the text store shares, so listing all verses copies no verse.
    lines.reserve(VerseSearch::LastVerse); // untouched until used
    QStringList heads;
    std::array<qint32, DataPack::Suras> headOfSura;
    headOfSura.fill(-1);
    const std::optional<VerseSearch::Hits> hits = VerseSearch::run(texts, SearchTerm, [&](int verse, int hitSura) {
        if (lines.isEmpty()) {
            hide();
            bringToFront(results);
        }
        ++ResultCount;
        qint32 &head = headOfSura[std::size_t(hitSura)];
        if (head < 0) {
            head = qint32(heads.size());
            heads.append(VerseSearch::resultLineHead(texts, hitSura));
        }
        lines.append({head, true, texts.VerseText.span(verse).key()});
    });
    results.List1->refill(std::move(heads), std::move(lines),
                          std::make_shared<const VerseLineTexts>(texts.VerseText.sharedBlock()));
    results.Hits = hits.value_or(VerseSearch::Hits());

    if (hits)
        results.Label1->setText(QString::number(int(ResultCount)));
}
