// The pictures and icons compiled into the program: kind, size, colour depth.

#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

// One image's entry in an icon file's directory; width and height of 256 are stored in the file as
// 0 and restored by iconDirectory.
struct IconImage {
    int width;
    int height;
    int colours;
    int bitsPerPixel;
};

// The directory of an icon file: one entry per image.
QList<IconImage> iconDirectory(const QByteArray &file)
{
    QList<IconImage> images;
    // An icon file starts with a 6-byte header whose type field at offset 2 must be 1, so a file
    // shorter than the header or of any other type gives an empty list.
    if (file.size() < 6 || qFromLittleEndian<quint16>(file.constData() + 2) != 1)
        return images;
    const int count = qFromLittleEndian<quint16>(file.constData() + 4);
    // Entries are 16 bytes each and start at offset 6, and reading stops at the first one that
    // would run past the end; two entries need at least 6 + 32 = 38 bytes.
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const auto *entry = reinterpret_cast<const uchar *>(file.constData() + 6 + 16 * i);
        // Each entry holds width, height and colour count in its first three bytes and the bit
        // count in the little-endian 16-bit field at offset 6; a zero width or height byte means
        // 256.
        images.append({entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256, entry[2],
                       qFromLittleEndian<quint16>(entry + 6)});
    }
    return images;
}

QByteArray resource(const QString &name)
{
    QFile file(QStringLiteral(":/assets/") + name);
    // A resource that can't be opened gives an empty array, which iconDirectory turns into an
    // empty list, so the size check in icons() fails instead of reading bad memory.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << "background.jpg" << QSize(1024, 768);
        QTest::newRow("photo") << "photo.jpg" << QSize(1140, 1092);
    }
    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QImageReader reader(QStringLiteral(":/assets/") + name);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), size);
        QCOMPARE(reader.imageFormat(), QImage::Format_RGB32); // three 8-bit channels, not grey
        QVERIFY(!reader.read().isNull());
    }

    void icons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("centre");
        QTest::newRow("heart") << "app.ico" << QColor(255, 0, 0);
        QTest::newRow("lightning bolt") << "about.ico" << QColor(255, 255, 0);
    }
    void icons()
    {
        QFETCH(QString, name);
        QFETCH(QColor, centre);
        const QList<IconImage> images = iconDirectory(resource(name));
        QCOMPARE(images.size(), 2);
        // The directory must list the 32×32 image before the 16×16 one.
        const QList<QSize> sizes = {{32, 32}, {16, 16}};
        for (int i = 0; i < images.size(); ++i) {
            QCOMPARE(QSize(images[i].width, images[i].height), sizes[i]);
            QCOMPARE(images[i].colours, 16);
            QCOMPARE(images[i].bitsPerPixel, 4);
        }

        QImageReader reader(QStringLiteral(":/assets/") + name);
        QCOMPARE(reader.format(), QByteArray("ico"));
        // read() with no image chosen returns the first image in the file, which is the 32×32 one
        // checked above.
        const QImage large = reader.read();
        QCOMPARE(large.size(), QSize(32, 32));
        QCOMPARE(large.pixelColor(16, 16), centre);
        QCOMPARE(large.pixelColor(0, 31).alpha(), 0); // the corner is see-through
    }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "assets_test.moc"
