#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

// A client area that draws a picture file once, at natural size, from its
// top-left corner behind its child controls; the back colour shows only
// where the area reaches beyond the picture.
//
// The areas that show the same file share one decoded picture, and of it
// only the part from the top-left corner that the largest of them covers:
// the windows show a few hundred pixels of a large picture, and decoding all
// of it would cost start-up time and memory. An area that grows later has
// the picture decoded again, as far as it then reaches.
class PictureArea : public QWidget {
public:
    PictureArea(const QString &pictureFile, QColor backColour, QWidget *parent = nullptr);
    ~PictureArea() override;

    // Starts decoding `pictureFile` as far as `reach` in the background
    // queue, behind the jobs given before, so that the areas showing it find
    // it ready when they are first drawn.
    // Without a call, an area decodes the picture when it is first drawn.
    static void prepare(const QString &pictureFile, QSize reach);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_pictureFile;
};
