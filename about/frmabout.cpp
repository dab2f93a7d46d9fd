/*
 * Builds the About window: a frameless top-level window holding a heading, a photograph, a credits
 * block, an e-mail line, a web line and a close button, all on one dark back colour with light
 * text. The constructor creates, places and colours the controls, but their captions are only
 * their own object names until Form_Load is called to set the real texts and fonts. ClickableLabel
 * turns a left press and release inside its area, or Enter or Space while it has the focus, into
 * clicked(). That signal opens WebAddress through the desktop's URL handler, and the button's
 * click closes the window.
 */
#include "about/frmabout.h"

#include "windowparts/accessiblenames.h"
#include "windowparts/commandbutton.h"
#include "windowparts/windowlook.h"

#include <QDesktopServices>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

using namespace WindowLook;

// Label4 shows this string and Label4_Click opens it, so what is shown and what is opened are
// always the same address.
const QString frmAbout::WebAddress = QStringLiteral("https://tanzil.net/");
const QString frmAbout::EmailAddress = QStringLiteral("divet@example.org");

namespace {

const QColor DarkBlue = bgr(0x00C00000);
const QColor Lavender = bgr(0x00FFC0C0);

// Returns the pointer it was given, so it can wrap a new QLabel in place or style a ClickableLabel
// made beforehand. Word wrap lets the tall Label2 show several lines.
QLabel *creditLabel(QLabel *label, const char *name, QRect place)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    setBackColour(label, DarkBlue);
    setTextColour(label, Lavender);
    return label;
}

QFont headingFont()
{
    return font(QStringLiteral("MS Sans Serif"), 8.25, true);
}

} // namespace

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Takes the focus from Tab only, so a mouse click gives it no focus and the dotted frame
    // appears only after tabbing.
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a click. Any other press disarms it, so a right press between a left
    // press and its release cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The press and the release must both be left-button, and the release must land inside the
    // label. Dragging off and letting go outside emits nothing. m_pressed is cleared either way,
    // so a later release on its own cannot fire.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down opens the address once, not once per repeat.
        if (!event->isAutoRepeat())
            emit clicked();
        // Handled keys stay accepted and are not passed on to QLabel or the parent.
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A dotted frame in the text's colour, which every back colour shows.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // Shrinking by one pixel keeps the one-pixel pen's right and bottom edges inside the widget
    // rather than clipped off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

frmAbout::frmAbout()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Form2"));
    // The caption is never shown (the window has no title bar), so screen
    // readers hear what the window is instead.
    AccessibleNames::name(this, QStringLiteral("Divet Hakkında"), QStringLiteral("About Divet"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/about.ico")));
    setFont(defaultFont());
    setBackColour(this, DarkBlue);
    resize(twipsSize(5430, 7950));
    centreWhenFirstShown(this);

    Label1 = creditLabel(new QLabel(QStringLiteral("Label1"), this), "Label1",
                         twipsRect(1320, 360, 2775, 255));
    Label1->setFont(headingFont());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(twipsRect(1080, 840, 3330, 3360));
    Image2->setScaledContents(true); // fills the control, aspect ratio not kept
    Image2->setPixmap(QPixmap(QStringLiteral(":/assets/photo.jpg")));
    AccessibleNames::name(Image2, QStringLiteral("Manzara fotoğrafı"),
                          QStringLiteral("Photograph of a landscape"));

    Label2 = creditLabel(new QLabel(QStringLiteral("Label2"), this), "Label2",
                         twipsRect(1440, 4560, 2775, 1335));
    Label2->setFont(headingFont());

    Label3 = creditLabel(new QLabel(QStringLiteral("Label3"), this), "Label3",
                         twipsRect(960, 6120, 3495, 255));

    Label4 = new ClickableLabel(QStringLiteral("Label4"), this);
    creditLabel(Label4, "Label4", twipsRect(960, 6600, 3495, 255));
    Label4->setCursor(Qt::ArrowCursor);
    AccessibleNames::describe(Label4, QStringLiteral("Enter ya da boşluk tuşu adresi tarayıcıda açar"),
                              QStringLiteral("Enter or Space opens the address in the web browser"));

    Command1 = new CommandButton(QStringLiteral("Tamam"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(2040, 7080, 1455, 495));
    // A raised face in the button's own back colour.
    setBackColour(Command1, Lavender);
    Command1->setAutoFillBackground(false);
    // Lit at the top and left, shaded at the bottom and right; the other
    // way round while held.
    Command1->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px solid;"
                                           " border-color: white gray gray white; }"
                                           "QPushButton:pressed { border-color: gray white white gray; }")
                                .arg(Lavender.name()));
    // The button has the focus when the window opens, so the web line shows no frame until Tab
    // reaches it.
    setTabOrder(Command1, Label4);
    Command1->setFocus();

    connect(Label4, &ClickableLabel::clicked, this, &frmAbout::Label4_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);
}

void frmAbout::Form_Load()
{
    // Character 10 starts each credit line. The leading one leaves Label2's first row blank.
    const QChar lineFeed(10);
    Label1->setText(QStringLiteral("Divet 1.0 Hakkında"));

    QFont emailFont = Label3->font();
    emailFont.setBold(true);
    Label3->setFont(emailFont);

    // webFont keeps its underline when bold is added, so the font set last carries both.
    QFont webFont = Label4->font();
    webFont.setUnderline(true);
    Label4->setFont(webFont);
    webFont.setBold(true);
    Label4->setFont(webFont);

    // Each credit line fits the label's width, so all six lines show.
    Label2->setText(lineFeed + QStringLiteral("Divet, quran-json verisiyle") + lineFeed
                    + QStringLiteral("R. B. Pradana, CC BY-SA 4.0") + lineFeed
                    + QStringLiteral("Türkçe: Diyanet, tanzil.net") + lineFeed
                    + QStringLiteral("İng.: Saheeh Intl., tanzil.net") + lineFeed
                    + QStringLiteral("Güncelleme: 17.10.2015"));
    Label3->setText(QStringLiteral("email: ") + EmailAddress);
    Label4->setText(QStringLiteral("web adresi: ") + WebAddress);
}

void frmAbout::Label4_Click()
{
    QDesktopServices::openUrl(QUrl(WebAddress));
}

void frmAbout::Command1_Click()
{
    close();
}
