// The background picture as the windows draw it: at natural size from the
// top-left corner of the client area, behind the controls, the back colour
// beyond it; every pixel as if the picture had been decoded whole, however
// little of it was. Runs at a device pixel ratio of 1 (96 dpi) and of 1.5
// (144 dpi, QT_SCALE_FACTOR).

#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windowparts/picturearea.h"

#include <QPainter>
#include <QRegion>

namespace {

// Counts the pixels of `area` outside its child controls (a pixel's margin
// left for their edges) that differ from the whole picture drawn at natural
// size over the back colour.
int pixelsUnlikeThePicture(QWidget *area)
{
    static const QImage picture(QStringLiteral(":/assets/background.jpg"));
    const QImage drawn = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();

    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(area->palette().color(QPalette::Window));
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, picture);
    }

    QRegion uncovered(QRect(QPoint(0, 0), drawn.size()));
    for (const QWidget *child : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRectF device(QPointF(child->geometry().topLeft()) * ratio, QSizeF(child->size()) * ratio);
        uncovered -= device.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    int differing = 0;
    for (const QRect &rect : uncovered)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
    return differing;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void windowsShowThePictureAsTheyGrow_data()
    {
        QTest::addColumn<QSize>("prepared"); // invalid: not prepared
        QTest::newRow("decoded when first drawn") << QSize();
        QTest::newRow("prepared for the reader") << Form2::clientAreaSize();
        QTest::newRow("prepared smaller than the windows") << QSize(40, 30);
        QTest::newRow("prepared whole") << QSize(1024, 768);
    }

    void windowsShowThePictureAsTheyGrow()
    {
        QFETCH(QSize, prepared);
        ProgramState state;
        if (prepared.isValid())
            PictureArea::prepare(QStringLiteral(":/assets/background.jpg"), prepared);
        Form1 suraList;
        Form2 reader;
        suraList.show();
        reader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reader));
        QCOMPARE(suraList.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        QCOMPARE(pixelsUnlikeThePicture(&suraList), 0);
        QCOMPARE(pixelsUnlikeThePicture(reader.centralWidget()), 0);

        Form3 information;
        information.show();
        QVERIFY(QTest::qWaitForWindowExposed(&information));
        QCOMPARE(pixelsUnlikeThePicture(information.centralWidget()), 0);

        // Beyond the picture's 1024 x 768 pixels the white back colour shows.
        information.resize(1100, 850);
        QTRY_COMPARE(information.centralWidget()->width(), 1100);
        QVERIFY(information.centralWidget()->height() > 768);
        QCOMPARE(pixelsUnlikeThePicture(information.centralWidget()), 0);
        QCOMPARE(pixelsUnlikeThePicture(&suraList), 0);
        QCOMPARE(pixelsUnlikeThePicture(reader.centralWidget()), 0);
    }
};

DIVET_GUI_TEST_MAIN(PictureTest)
#include "picture_test.moc"
