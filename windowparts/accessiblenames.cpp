/*
 * Keeps a control's Turkish and English accessible text in a child object of the control, so the
 * texts are destroyed with it. The text for the active language is applied at once on attach.
 * renameAll later finds these children under every top-level window and applies the text again.
 */
#include "windowparts/accessiblenames.h"

#include "textdata/textstore.h"

#include <QApplication>
#include <QWidget>

namespace {

using Setter = void (QWidget::*)(const QString &);

// Rides on its control as a child, so the texts go with the control.
class BilingualText : public QObject {
    Q_OBJECT

public:
    // The member pointer picks which property is set, name or description.
    BilingualText(QWidget *control, Setter setter, const QString &turkish, const QString &english)
        : QObject(control), m_setter(setter), m_turkish(turkish), m_english(english)
    {
    }

    void apply(bool english) const
    {
        (static_cast<QWidget *>(parent())->*m_setter)(english ? m_english : m_turkish);
    }

private:
    Setter m_setter;
    QString m_turkish;
    QString m_english;
};

bool englishIsActive()
{
    return TextStore::texts().language == Language::English;
}

void attach(QWidget *control, Setter setter, const QString &turkish, const QString &english)
{
    (new BilingualText(control, setter, turkish, english))->apply(englishIsActive());
}

} // namespace

void AccessibleNames::name(QWidget *control, const QString &turkish, const QString &english)
{
    attach(control, &QWidget::setAccessibleName, turkish, english);
}

void AccessibleNames::describe(QWidget *control, const QString &turkish, const QString &english)
{
    attach(control, &QWidget::setAccessibleDescription, turkish, english);
}

void AccessibleNames::renameAll()
{
    const bool english = englishIsActive();
    // findChildren searches each window's whole tree, so controls nested at any depth are renamed.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        for (const BilingualText *texts : window->findChildren<BilingualText *>())
            texts->apply(english);
    }
}

#include "accessiblenames.moc"
