#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QWidget>

// Layout values are given in twips (1/1440 inch: 15 twips are one pixel at
// 96 dpi), colours as 0x00BBGGRR, fonts by their classic Windows face names.
namespace WindowLook {

int twips(int value);                                  // to pixels at the screen's logical dpi
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

QColor bgr(quint32 colourRef);

// Registers stand-ins for the Windows faces so that Turkish letters render.
void registerFontSubstitutes();
// The program's own icon, a red heart (app.ico), read once and shared by
// every window that shows it.
QIcon programIcon();
QFont font(const QString &face, qreal points, bool bold);
QFont defaultFont(); // MS Sans Serif, 8.25 points, regular

void setBackColour(QWidget *widget, QColor colour);
void setTextColour(QWidget *widget, QColor colour);

// Start-up position "centred on the screen": the window is moved to the
// middle of its screen when it is first shown, once its frame is known.
void centreWhenFirstShown(QWidget *window);

} // namespace WindowLook
