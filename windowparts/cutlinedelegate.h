#pragma once

#include <QStringView>
#include <QStyledItemDelegate>

class QFontMetricsF;

// Draws a list's lines as the style draws them, each only as far as the box
// shows it. For every line it paints, the style lays the line out whole
// several times over, although the box cuts a long line at its right edge:
// a verse is twice as long as the results list is wide. The style is given
// the line cut well past that edge, so the box shows the same.
class CutLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The start of `line` that reaches past `width` pixels, drawn left to
    // right in the font of `metrics`, with room to spare; the whole line
    // when it is no wider, or when a character before the cut may be drawn
    // narrower than its own width says (a soft hyphen) or elsewhere once cut
    // (a character of a right-to-left script, or beyond).
    static QStringView shownPart(QStringView line, const QFontMetricsF &metrics, qreal width);
};
