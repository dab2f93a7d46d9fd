#include "windowparts/picturearea.h"

#include "windowparts/windowlook.h"

#include <QHash>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>

namespace {

// The decoded top-left part of one picture file.
class DecodedPicture {
public:
    const QPixmap &pixmap() const { return m_pixmap; }

    bool covers(QSize size) const
    {
        return m_whole.isValid() && m_pixmap.width() >= qMin(size.width(), m_whole.width())
               && m_pixmap.height() >= qMin(size.height(), m_whole.height());
    }

    void decode(const QString &file, QSize size)
    {
        QImageReader reader(file);
        m_whole = reader.size();
        if (!m_whole.isValid()) { // unreadable: nothing to draw
            m_whole = QSize(0, 0);
            m_pixmap = QPixmap();
            return;
        }
        const QSize part = size.expandedTo(m_pixmap.size()).boundedTo(m_whole);
        if (part != m_whole)
            reader.setClipRect(QRect(QPoint(0, 0), part));
        m_pixmap = QPixmap::fromImage(reader.read());
    }

private:
    QPixmap m_pixmap;
    QSize m_whole; // invalid until decoded
};

QList<PictureArea *> &liveAreas()
{
    static QList<PictureArea *> areas;
    return areas;
}

QHash<QString, DecodedPicture> &decodedPictures()
{
    static QHash<QString, DecodedPicture> pictures;
    return pictures;
}

} // namespace

PictureArea::PictureArea(const QString &pictureFile, QColor backColour, QWidget *parent)
    : QWidget(parent), m_pictureFile(pictureFile)
{
    WindowLook::setBackColour(this, backColour);
    liveAreas().append(this);
}

PictureArea::~PictureArea()
{
    liveAreas().removeOne(this);
    for (const PictureArea *area : std::as_const(liveAreas()))
        if (area->m_pictureFile == m_pictureFile)
            return;
    decodedPictures().remove(m_pictureFile);
}

void PictureArea::paintEvent(QPaintEvent *)
{
    DecodedPicture &picture = decodedPictures()[m_pictureFile];
    if (!picture.covers(size())) {
        // Decoded once for every area that shows the file now.
        QSize reach = size();
        for (const PictureArea *area : std::as_const(liveAreas()))
            if (area->m_pictureFile == m_pictureFile)
                reach = reach.expandedTo(area->size());
        picture.decode(m_pictureFile, reach);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture.pixmap());
}
