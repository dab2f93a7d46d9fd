/*
 * Turns the forms' twip values, colour references and face names into pixels, colours and fonts,
 * and sets colours on widget palettes. Each twip value is converted and rounded on its own, at the
 * primary screen's logical dpi at the moment of the call. The icon is built once and freed when
 * the application ends; centring uses an event filter that removes itself after the window is
 * first shown.
 */
#include "windowparts/windowlook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <initializer_list>

namespace {
qreal logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dpi is assumed.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}
}

int WindowLook::twips(int value)
{
    // Rounded to the nearest pixel, halves away from zero: 270 twips are 18 pixels at 96 dpi and
    // 22.5, so 23, at 120 dpi.
    return static_cast<int>(std::lround(value * logicalDpi() / 1440.0));
}

QRect WindowLook::twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

QSize WindowLook::twipsSize(int width, int height)
{
    return {twips(width), twips(height)};
}

QColor WindowLook::bgr(quint32 colourRef)
{
    // The low byte is red, the next green and the third blue, and the top byte is ignored:
    // 0x00123456 gives red 0x56, green 0x34, blue 0x12.
    return QColor(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

QIcon WindowLook::programIcon()
{
    static QIcon *icon = nullptr;
    if (!icon) {
        icon = new QIcon(QStringLiteral(":/assets/app.ico"));
        // Released with the application, as its own pictures are.
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

void WindowLook::registerFontSubstitutes()
{
    const QStringList standIns = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arial"), QStringLiteral("Sans Serif")};
    for (const char *face : {"MS Sans Serif", "MS Shell Dlg", "System"})
        QFont::insertSubstitutions(QString::fromLatin1(face), standIns);
}

QFont WindowLook::font(const QString &face, qreal points, bool bold)
{
    QFont f(face);
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

QFont WindowLook::defaultFont()
{
    return font(QStringLiteral("MS Sans Serif"), 8.25, false);
}

namespace {
// One colour for the same part of windows, text boxes and buttons alike.
void setColour(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles, QColor colour)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    widget->setPalette(palette);
}
}

void WindowLook::setBackColour(QWidget *widget, QColor colour)
{
    setColour(widget, {QPalette::Window, QPalette::Base, QPalette::Button}, colour);
    widget->setAutoFillBackground(true);
}

void WindowLook::setTextColour(QWidget *widget, QColor colour)
{
    setColour(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour);
}

namespace {
class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            const QRect screenArea = window->screen()->availableGeometry();
            // Moving by the difference of the centres puts the whole frame, title bar included, in
            // the middle of the screen's available area.
            window->move(screenArea.center() - window->frameGeometry().center() + window->pos());
            // Deleted later, not here, because the filter is still inside its own eventFilter;
            // returning false lets the show go on.
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }
};
}

void WindowLook::centreWhenFirstShown(QWidget *window)
{
    window->installEventFilter(new CentreOnFirstShow(window));
}
