/*
 * Checks how pictures become thumbnails: scaled down to a maximum, scaled up to a minimum, and cut
 * around the centre when the proportions allow no size within both. Generated gradients let a
 * pixel's colour reveal which source column it came from. The later tests feed encoded data and
 * files through the same limits, including a JPEG with an orientation tag, and match each failure
 * with the one critical message it logs.
 */
#include "dpi/DpiInfo.h"
#include "thumbnail/ThumbnailMaker.h"

#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An image whose pixels tell their column (red) and row (green), scaled to 0..255.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The last column and row reach 255. The qMax keeps a picture one pixel wide or high from
    // dividing by zero.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / qMax(1, width - 1), y * 255 / qMax(1, height - 1), 0));
    return image;
}

struct SizeCase
{
    QSize input;
    QSize output;
};

TEST(ThumbnailMakerTest, LimitsAtNormalDpi)
{
    // The limits are 100 x 100 and 400 x 400. 1000 x 500 shrinks by 0.4 to 400 x 200. 2000 x 100
    // at width 400 would be only 20 high, below the minimum, so it keeps its height and loses
    // width instead.
    const SizeCase cases[] = {
        {QSize(1000, 500), QSize(400, 200)},
        {QSize(50, 50), QSize(100, 100)},
        {QSize(2000, 100), QSize(400, 100)},
        {QSize(300, 200), QSize(300, 200)},
        {QSize(100, 2000), QSize(100, 400)},
    };
    for (const SizeCase &c : cases) {
        const QImage thumbnail = ThumbnailMaker::fromImage(gradient(c.input.width(), c.input.height()), DpiInfo());
        EXPECT_EQ(thumbnail.size(), c.output) << c.input.width() << "x" << c.input.height();
        EXPECT_EQ(thumbnail.devicePixelRatio(), 1.0);
    }
    // The very wide picture is cut around its centre: its middle column stays in the middle.
    const QImage cut = ThumbnailMaker::fromImage(gradient(2000, 100), DpiInfo());
    // The cut keeps columns 800 to 1199, so column 200 of the result is column 1000 of the source:
    // 1000 * 255 / 1999 gives 127.
    EXPECT_NEAR(qRed(cut.pixel(200, 50)), 127, 3);
    EXPECT_NEAR(qRed(cut.pixel(0, 50)), 104, 3); // column 800 of 2000
    EXPECT_TRUE(ThumbnailMaker::fromImage(QImage(), DpiInfo()).isNull());
}

TEST(ThumbnailMakerTest, LimitsInDevicePixels)
{
    const DpiInfo hiDpi(144, 144, 2.0); // limits 300 x 300 and 1200 x 1200 device pixels
    // 144 dpi is 1.5 times 96, and the ratio of 2 makes it 3 times the normal limits. 100 x 50
    // must reach 300 in height, so it grows sixfold to 600 x 300.
    const SizeCase cases[] = {
        {QSize(2000, 1000), QSize(1200, 600)},
        {QSize(100, 50), QSize(600, 300)},
        {QSize(500, 500), QSize(500, 500)},
    };
    for (const SizeCase &c : cases) {
        QImage picture = gradient(c.input.width(), c.input.height());
        picture.setDevicePixelRatio(3.0); // ignored: the limits apply to the pixels
        const QImage thumbnail = ThumbnailMaker::fromImage(picture, hiDpi);
        EXPECT_EQ(thumbnail.size(), c.output) << c.input.width();
        EXPECT_EQ(thumbnail.devicePixelRatio(), 2.0);
    }
}

TEST(ThumbnailMakerTest, ScaledAndCroppedInLogicalUnits)
{
    QImage picture = gradient(800, 100);
    picture.setDevicePixelRatio(2.0); // 400 x 50 logical
    const QImage result = ThumbnailMaker::scaledAndCroppedToFit(picture, QSize(100, 100), QSize(300, 300));
    EXPECT_EQ(result.size(), QSize(600, 200)); // 800 x 100 logical, cut to 300 x 100
    // No DpiInfo is passed here; the result keeps the picture's own ratio, so 300 x 100 logical
    // units are 600 x 200 pixels.
    EXPECT_EQ(result.devicePixelRatio(), 2.0);
}

// A JPEG whose EXIF orientation says "rotate 90 degrees clockwise" (value 6).
QByteArray rotatedJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 90);
    // The size is given explicitly because the data contains zero bytes, at which a plain C string
    // would end.
    const QByteArray payload = QByteArray("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 32);
    // A JPEG segment length counts its own two bytes: 32 + 2 = 34, stored high byte first.
    const int length = payload.size() + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // The segment goes right behind the two-byte start marker of the JPEG.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

TEST(ThumbnailMakerTest, EncodedDataAndFiles)
{
    const QByteArray jpeg = rotatedJpeg(600, 300);
    // Turned upright the picture is 300 x 600, and the height limit of 400 brings it to 200 x 400.
    // Without the rotation it would be 400 x 200.
    EXPECT_EQ(ThumbnailMaker::fromImageData(jpeg, DpiInfo()).size(), QSize(200, 400));

    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    {
        // The block closes the file, so its data is on disk before it is read back.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    EXPECT_EQ(ThumbnailMaker::fromImageDataFile(path, DpiInfo()).size(), QSize(200, 400));

    const QString empty = dir.filePath("empty.jpg");
    // Opening for writing is enough to create a file of zero length.
    QFile(empty).open(QIODevice::WriteOnly);
    // A null byte array and an empty one that is not null take different paths and log different
    // messages.
    const struct
    {
        const char *name;
        std::function<QImage()> make;
        QString log;
    } failures[] = {
        {"null bytes", [] { return ThumbnailMaker::fromImageData(QByteArray(), DpiInfo()); }, "Empty imageData"},
        {"not an image", [] { return ThumbnailMaker::fromImageData("junk", DpiInfo()); }, "Cannot create image from imageData"},
        {"empty bytes", [] { return ThumbnailMaker::fromImageData(QByteArray(""), DpiInfo()); }, "Cannot create image from imageData"},
        {"missing file", [&] { return ThumbnailMaker::fromImageDataFile(dir.filePath("missing.jpg"), DpiInfo()); },
         "Cannot open file: " + dir.filePath("missing.jpg")},
        {"empty file", [&] { return ThumbnailMaker::fromImageDataFile(empty, DpiInfo()); }, "File is empty: " + empty},
    };
    for (const auto &f : failures) {
        // A fresh capture for each case, so that the list must hold exactly this case's message.
        testkit::LogCapture log;
        EXPECT_TRUE(f.make().isNull()) << f.name;
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{f.log}) << f.name;
    }
}

} // namespace
