#include "windowparts/picturearea.h"

#include "platform/backgroundqueue.h"
#include "windowparts/windowlook.h"

#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <future>
#include <system_error>
#include <unordered_map>

namespace {

// The top-left part of a picture file, as far as it was asked to reach.
struct TopLeftPart {
    QImage image;
    QSize whole; // the whole picture's size; (0, 0) when it can't be read

    bool covers(QSize size) const
    {
        return whole.isValid() && image.width() >= qMin(size.width(), whole.width())
               && image.height() >= qMin(size.height(), whole.height());
    }
};

// Safe on any thread: it touches nothing but the reader and the image.
TopLeftPart decodeTopLeft(const QString &file, QSize reach)
{
    QImageReader reader(file);
    const QSize whole = reader.size();
    if (!whole.isValid()) // unreadable: nothing to draw
        return {QImage(), QSize(0, 0)};
    const QSize part = reach.boundedTo(whole);
    if (part != whole)
        reader.setClipRect(QRect(QPoint(0, 0), part));
    return {reader.read(), whole};
}

// Decoding ahead in the background queue keeps the picture off the start-up
// on Linux. Under Windows the thread costs 1.4 MB of working set and gains no
// measurable time, so there the first area drawn decodes the picture.
#ifdef Q_OS_WIN
constexpr bool DecodeAhead = false;
#else
constexpr bool DecodeAhead = true;
#endif

// One picture file as the areas that show it share it: decoded, or being
// decoded in the background.
class SharedPicture {
public:
    void prepare(const QString &file, QSize reach)
    {
        if (!DecodeAhead || m_pending.valid() || m_part.whole.isValid())
            return;
        try {
            m_pending = BackgroundQueue::shared().run([file, reach] { return decodeTopLeft(file, reach); });
        } catch (const std::system_error &) {
            // No thread to be had: the first area drawn decodes it then.
        }
    }

    const QImage &imageReaching(const QString &file, QSize reach)
    {
        if (m_pending.valid())
            m_part = m_pending.get();
        if (!m_part.covers(reach))
            m_part = decodeTopLeft(file, reach.expandedTo(m_part.image.size()));
        return m_part.image;
    }

private:
    TopLeftPart m_part; // whole invalid until decoded
    std::future<TopLeftPart> m_pending;
};

QList<PictureArea *> &liveAreas()
{
    static QList<PictureArea *> areas;
    return areas;
}

std::unordered_map<QString, SharedPicture> &sharedPictures()
{
    static std::unordered_map<QString, SharedPicture> pictures;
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
    sharedPictures().erase(m_pictureFile);
}

void PictureArea::prepare(const QString &pictureFile, QSize reach)
{
    sharedPictures()[pictureFile].prepare(pictureFile, reach);
}

void PictureArea::paintEvent(QPaintEvent *)
{
    // Decoded once for every area that shows the file now.
    QSize reach = size();
    for (const PictureArea *area : std::as_const(liveAreas()))
        if (area->m_pictureFile == m_pictureFile)
            reach = reach.expandedTo(area->size());
    const QImage &picture = sharedPictures()[m_pictureFile].imageReaching(m_pictureFile, reach);
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}
