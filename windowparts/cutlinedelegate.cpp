#include "windowparts/cutlinedelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>

namespace {

// Whether `c` is drawn where the widths of the characters before it put it,
// its own width on: not a soft hyphen, drawn as nothing within a line, nor a
// character of Hebrew, Arabic or any script after them, which the
// right-to-left scripts, their marks and the surrogates are among.
bool drawnInOrderAtItsWidth(QChar c)
{
    constexpr char16_t SoftHyphen = 0xAD, FirstHebrew = 0x0590;
    return c.unicode() != SoftHyphen && c.unicode() < FirstHebrew;
}

// Whether the style draws the option's text on one line from its left edge.
bool drawnFromTheLeft(const QStyleOptionViewItem &option)
{
    const Qt::Alignment horizontal = option.displayAlignment & Qt::AlignHorizontal_Mask;
    return option.direction == Qt::LeftToRight && !(option.features & QStyleOptionViewItem::WrapText)
        && (horizontal == Qt::AlignLeft || horizontal == Qt::AlignLeading);
}

} // namespace

QStringView CutLineDelegate::shownPart(QStringView line, const QFontMetricsF &metrics, qreal width)
{
    // The characters' own widths add up to a little more than the line
    // drawn whole takes, where kerning and ligatures draw pairs closer: by
    // 22 pixels at most in any verse of either language, in either list's
    // face, whole verses of a thousand characters included. Two of the
    // widest characters more is more than that.
    const qreal enough = std::max(width, qreal(0)) + 2 * metrics.maxWidth();
    // No character is wider than the widest: a short line, such as a sura's
    // name, is whole without a look at its characters.
    if (line.size() * metrics.maxWidth() <= enough)
        return line;
    qreal reached = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!drawnInOrderAtItsWidth(line[i]))
            return line;
        reached += metrics.horizontalAdvance(line[i]);
        if (reached > enough)
            return line.first(i + 1);
    }
    return line;
}

void CutLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    if (drawnFromTheLeft(shown)) {
        // Shown from the line's left edge to the end of the line or of the
        // box, whichever comes first.
        int right = shown.rect.right();
        if (const auto *view = qobject_cast<const QAbstractItemView *>(shown.widget))
            right = std::min(right, view->viewport()->width() - 1);
        const QFontMetricsF metrics(shown.font);
        shown.text.truncate(shownPart(shown.text, metrics, right + 1 - shown.rect.left()).size());
    }
    const QWidget *widget = shown.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
}
