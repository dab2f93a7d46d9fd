#include "windows/mainwindowplacement.h"

#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/windowlook.h"

#include <QScreen>
#include <algorithm>

namespace {

const int SuraListLeftOfReader = 3800; // twips

// `start` moved as little as it takes for `length` from it to lie within the
// area's stretch; one longer than the area starts where the area starts.
int within(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

void PlaceMainWindows(Form1 &suraList, Form2 &reader)
{
    const int leftOfReader = WindowLook::twips(SuraListLeftOfReader);
    suraList.move(reader.x() - leftOfReader, reader.y());
    const QRect area = reader.screen()->availableGeometry();
    if (area.contains(suraList.frameGeometry()) && area.contains(reader.frameGeometry()))
        return;

    // The reader's left edge as far right of the list's as start-up puts
    // it, and never on the list's frame.
    const QSize listFrame = suraList.frameGeometry().size();
    const int apart = std::max(leftOfReader, listFrame.width());
    reader.fitWithin(QSize(area.width() - apart, area.height()));
    const QRect readerFrame = reader.frameGeometry();
    const int left = within(readerFrame.x() - apart, apart + readerFrame.width(), area.x(), area.width());
    const int top = within(readerFrame.y(), std::max(listFrame.height(), readerFrame.height()), area.y(),
                           area.height());
    suraList.move(left, top);
    reader.move(left + apart, top);
}
