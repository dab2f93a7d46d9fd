/*
 * Installs an accessibility factory that Qt asks for each object. Only plain top-level widgets get
 * the Window role here; for any other object it returns null, so Qt's own interfaces apply.
 */
#include "windowparts/windowroles.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>

namespace {

QAccessibleInterface *plainWindow(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || widget->windowType() != Qt::Window || qobject_cast<QMainWindow *>(widget)
        || qobject_cast<QDialog *>(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void WindowRoles::install()
{
    QAccessible::installFactory(plainWindow);
}
