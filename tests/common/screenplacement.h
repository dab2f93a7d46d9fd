#pragma once

#include <QScreen>
#include <QWidget>

// A window laid out "centred on the screen", frame included.
inline bool isCentredOnScreen(const QWidget &window)
{
    const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 2;
}
