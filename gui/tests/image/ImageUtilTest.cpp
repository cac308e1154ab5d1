/*
 * Checks the ImageUtil helpers that crop, scale, round, fade, frame, slice, encode and load images
 * and turn text into images. Several tests feed in pictures whose colours encode their own
 * coordinates, so one pixel of the result shows which part of the source it came from. Rounded
 * corners and large text are instead compared with a reference picture that QPainter draws inside
 * the test. The loading test builds its own JPEG with a stored orientation and passes it in as
 * bytes and as a file. Null images and impossible sizes must give null or empty results.
 */
#include "image/ImageUtil.h"

#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An image whose every pixel tells its own coordinates: red x, green y.
QImage coordinateImage(int width, int height)
{
    // A channel holds 8 bits, so coordinates repeat after 255: column 300 reads as red 44. Tests
    // that read a position back must expect values below 256. qRgb sets alpha to 255, so the
    // picture is opaque.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 0));
    return image;
}

// The expected rectangle is in source coordinates. The crop carries no position of its own, so the
// test recovers the left and top from the colour of its first pixel.
struct CropCase
{
    double ratio;
    QRect expected;
};

TEST(ImageUtilTest, CenterCrop)
{
    const QImage image = coordinateImage(300, 100);
    // For a 300 x 100 source, ratio 1 is limited by the height: 100 wide, starting at (300 - 100)
    // / 2 = 100. Ratio 3 already fits and keeps everything. Ratio 6 is limited by the width: 300 /
    // 6 = 50 high, starting at (100 - 50) / 2 = 25.
    const CropCase cases[] = {{1.0, QRect(100, 0, 100, 100)}, {3.0, QRect(0, 0, 300, 100)}, {6.0, QRect(0, 25, 300, 50)}};
    for (const CropCase &c : cases) {
        const QImage cropped = ImageUtil::centerCrop(image, c.ratio);
        EXPECT_EQ(cropped.size(), c.expected.size()) << c.ratio;
        EXPECT_EQ(qRed(cropped.pixel(0, 0)), c.expected.left()) << c.ratio;
        EXPECT_EQ(qGreen(cropped.pixel(0, 0)), c.expected.top()) << c.ratio;
    }
    EXPECT_TRUE(ImageUtil::centerCrop(QImage(), 1.0).isNull());
}

TEST(ImageUtilTest, ClippedAndScaledToFit)
{
    const QImage image = coordinateImage(400, 200);
    // A square target first loses the sides of the 400 x 200 source, then the remaining 200 x 200
    // is halved. Scaling may blend neighbouring columns, hence the tolerance on the colour below.
    const QImage square = ImageUtil::clippedAndScaledToFit(image, QSize(100, 100));
    EXPECT_EQ(square.size(), QSize(100, 100));
    EXPECT_NEAR(qRed(square.pixel(0, 50)), 100, 2); // the middle 200 x 200 starts at column 100
    // The target has the source's own 2:1 ratio, so nothing is clipped and the left edge still
    // shows column 0.
    const QImage scaled = ImageUtil::clippedAndScaledToFit(image, QSize(200, 100));
    EXPECT_EQ(scaled.size(), QSize(200, 100));
    EXPECT_NEAR(qRed(scaled.pixel(0, 0)), 0, 1);
    // An empty target size gives a null image, just as a null source does.
    EXPECT_TRUE(ImageUtil::clippedAndScaledToFit(image, QSize(0, 5)).isNull());
    EXPECT_TRUE(ImageUtil::clippedAndScaledToFit(QImage(), QSize(5, 5)).isNull());
}

TEST(ImageUtilTest, RoundedCorners)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDevicePixelRatio(2.0);
    // Radius 1000 is cut down to half the side, 20 pixels, which turns the 40 x 40 square into a
    // disc. The source has no alpha channel, so the result needs a format with one, and it must
    // keep the device pixel ratio.
    const QImage disc = ImageUtil::roundedImage(image, 1000);
    EXPECT_EQ(disc.devicePixelRatio(), 2.0);
    EXPECT_EQ(qAlpha(disc.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(disc.pixel(3, 3)), 0); // outside a circle of radius 20
    EXPECT_EQ(qAlpha(disc.pixel(20, 20)), 255);
    // The centre of this pixel lies about 18.5 from the middle of the disc, inside the radius of
    // 20, so it stays fully opaque.
    EXPECT_EQ(qAlpha(disc.pixel(20, 1)), 255);

    // A negative radius counts as 0 and leaves the corners square.
    const QImage square = ImageUtil::roundedImage(image, -3);
    EXPECT_EQ(qAlpha(square.pixel(0, 0)), 255);
    EXPECT_TRUE(ImageUtil::roundedImage(QImage(), 3).isNull());
}

// Premultiplied pixels of every kind, from a fixed seed: opaque, translucent and clear.
QImage noiseImage(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    quint32 state = seed;
    const auto next = [&state] {
        // The arithmetic wraps at 32 bits, and the top eight bits serve as the next channel value.
        // The same seed repeats the same sequence, so a failure can be reproduced.
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The opaque rule is tested first: (0, 0) meets both rules and is opaque, while (3, 1)
            // gives 4 and 22, so it is clear. A random alpha is drawn just for the remaining
            // pixels.
            const int alpha = (x + y) % 5 == 0 ? 255 : (x * 7 + y) % 11 == 0 ? 0 : int(next());
            image.setPixel(x, y, qPremultiply(qRgba(next(), next(), next(), alpha)));
        }
    }
    return image;
}

// Demands exact equality, pixel by pixel, between roundedImage and a mask painted with QPainter.
// Any faster way of rounding must therefore reproduce the painter's antialiasing and its rounding
// of premultiplied values.
TEST(ImageUtilTest, RoundedCornersAreTheMaskPaintedInDestinationInMode)
{
    struct Case
    {
        QImage image;
        double radius;
    };
    QImage opaque = coordinateImage(128, 128).convertToFormat(QImage::Format_RGB32);
    // The radii cover both ends of the clamp: 32767 and 1000 exceed half the side, 64 is exactly
    // half of 128, and 0 rounds nothing. The sizes include a single pixel, odd sides and oblong
    // shapes.
    const Case cases[] = {
        {opaque, 32767},
        {opaque, 12.5},
        {noiseImage(128, 128, 1), 64},
        {noiseImage(120, 90, 2), 20},
        {noiseImage(300, 200, 3), 7},
        {noiseImage(5, 9, 4), 3},
        {noiseImage(1, 1, 5), 1000},
        {noiseImage(40, 40, 6), 0},
        {noiseImage(600, 600, 7), 250},
    };
    for (const Case &c : cases) {
        // The composition as a painter does it.
        QImage expected = c.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The radius is kept between 0 and half the shorter side: for 5 x 9 the limit is 2.5, so
        // the requested 3 becomes 2.5.
        const double r = std::max(0.0, std::min(std::min(expected.width(), expected.height()) * 0.5, c.radius));
        QImage mask(expected.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The inner block ends this painter before the mask is used as a source below.
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            // The default pen would draw a black outline around the white shape; a transparent one
            // adds no ink.
            painter.setPen(Qt::transparent);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(mask.rect()), r, r, Qt::AbsoluteSize);
        }
        {
            QPainter painter(&expected);
            // DestinationIn keeps the picture's colours and multiplies them by the mask's alpha,
            // so pixels outside the rounded shape become clear.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawImage(0, 0, mask);
        }
        // Twice: the second time the mask is a kept one.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage rounded = ImageUtil::roundedImage(c.image, c.radius);
            ASSERT_EQ(rounded.size(), expected.size());
            ASSERT_EQ(rounded.format(), QImage::Format_ARGB32_Premultiplied);
            // Mismatches are counted and reported once per pass, since one message per pixel would
            // flood the output for a 600 x 600 image.
            int differing = 0;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x)
                    differing += rounded.pixel(x, y) != expected.pixel(x, y);
            }
            EXPECT_EQ(differing, 0) << c.image.width() << "x" << c.image.height() << " radius " << c.radius;
        }
    }
}

TEST(ImageUtilTest, OpacityAndMargins)
{
    QImage image(10, 8, QImage::Format_ARGB32);
    image.fill(Qt::black);
    image.setDevicePixelRatio(2.0);
    const QImage faded = ImageUtil::setOpacity(image, 0.5);
    EXPECT_EQ(faded.size(), QSize(10, 8));
    EXPECT_EQ(faded.devicePixelRatio(), 2.0);
    // Half of 255 is 127.5, so either neighbouring integer is accepted.
    EXPECT_NEAR(qAlpha(faded.pixel(3, 3)), 128, 1);

    image.setDevicePixelRatio(1.0);
    // The margins are left 1, top 2, right 3, bottom 4: 10 + 1 + 3 = 14 wide and 8 + 2 + 4 = 14
    // high. The picture then covers columns 1 to 10 and rows 2 to 9, which the four pixel checks
    // probe at both corners.
    const QImage framed = ImageUtil::addMargins(image, QMargins(1, 2, 3, 4));
    EXPECT_EQ(framed.size(), QSize(14, 14));
    EXPECT_EQ(framed.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(framed.pixel(0, 0), 0u);
    EXPECT_EQ(framed.pixel(1, 2), 0xFF000000u);
    EXPECT_EQ(framed.pixel(10, 9), 0xFF000000u);
    EXPECT_EQ(framed.pixel(11, 9), 0u);
    EXPECT_EQ(ImageUtil::addMargins(image, 2).size(), QSize(14, 12));
}

TEST(ImageUtilTest, TextLines)
{
    // The capture has to exist before the call whose warning it should record.
    testkit::LogCapture log;
    EXPECT_TRUE(ImageUtil::textLineToImage("Ab", QFont(), Qt::black, -1).isNull());
    EXPECT_TRUE(log.anyContains("Wrong imageHeight:"));

    for (int height : {12, 20, 45}) {
        const QImage line = ImageUtil::textLineToImage("Hello", QFont(), Qt::black, height);
        EXPECT_EQ(line.height(), height);
        EXPECT_GT(line.width(), height); // five letters are wider than high
    }
    const QImage ink = ImageUtil::textLineToImage("Hello", QFont(), Qt::black);
    EXPECT_FALSE(ink.isNull());
    EXPECT_EQ(ImageUtil::tightImageRect(ink), ink.rect()); // cropped to its ink

    QFont font;
    font.setPointSize(12);
    const QImage hiDpi = ImageUtil::textLineToImageNoCrop("Hello", font, Qt::black, 2.0);
    const QImage normal = ImageUtil::textLineToImageNoCrop("Hello", font, Qt::black, 1.0);
    EXPECT_EQ(hiDpi.devicePixelRatio(), 2.0);
    // Twice the ratio should give about twice the width. Asking for more than one and a half times
    // leaves room for glyph widths that do not scale exactly.
    EXPECT_GT(hiDpi.width(), normal.width() * 3 / 2);
}

// The text drawn by QPainter::drawText on an image of textLineToImageNoCrop's size and origin.
QImage drawnText(const QString &text, const QFont &font, const QColor &color)
{
    // The bounding rectangle is relative to the baseline origin, so its top is normally negative.
    // A tenth of the height is cut from the top: with top -60 and height 80, the cut is 8, the
    // image is 72 high and the baseline falls on row 60 - 8 = 52.
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    const int cut = qRound(bounds.height() / 10.0);
    QImage image(bounds.width(), bounds.height() - cut, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPoint(-bounds.left(), -(bounds.top() + cut)), text);
    return image;
}

// Large lines (the four-fold renderings of captions and tags) are drawn glyph by glyph from
// the font engine's cache; they must look as drawText draws them.
TEST(ImageUtilTest, LargeTextLinesLookAsDrawTextDrawsThem)
{
    const QColor pen(10, 20, 200);
    for (const QString &text : {QStringLiteral("User 123"), QStringLiteral("\u00c4rger gjpqy"),
                                QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442"),
                                QStringLiteral("\u0645\u0631\u062d\u0628\u0627"),
                                QStringLiteral("ann \U0001F642 bob")}) {
        for (const int pixelSize : {68, 120}) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(pixelSize));
            QFont font;
            font.setPixelSize(pixelSize);
            const QImage line = ImageUtil::textLineToImageNoCrop(text, font, pen, 1.0);
            const QImage expected = drawnText(text, font, pen);
            // The loops below read both images at the same coordinates, so a size mismatch has to
            // stop the test here.
            ASSERT_EQ(line.size(), expected.size());
            const QRect ink = ImageUtil::tightImageRect(line);
            const QRect expectedInk = ImageUtil::tightImageRect(expected);
            // The corner may move by two pixels in total: one column plus one row passes, two
            // columns plus one row does not.
            EXPECT_LE((ink.topLeft() - expectedInk.topLeft()).manhattanLength(), 2);
            EXPECT_LE((ink.bottomRight() - expectedInk.bottomRight()).manhattanLength(), 2);
            // Coverage differs only along the edges, and the pen's colour is kept.
            qint64 difference = 0;
            qint64 total = 0;
            for (int y = 0; y < line.height(); ++y) {
                for (int x = 0; x < line.width(); ++x) {
                    const QRgb got = line.pixel(x, y);
                    const QRgb want = expected.pixel(x, y);
                    difference += std::abs(qAlpha(got) - qAlpha(want));
                    total += qAlpha(want);
                    // Only pixels that are opaque in both pictures and have the pen's exact colour
                    // in the reference are compared, which leaves out blended edges and colour
                    // glyphs.
                    if (qAlpha(got) == 255 && qAlpha(want) == 255 && want == qRgb(10, 20, 200))
                        EXPECT_EQ(got, want);
                }
            }
            // The summed alpha error must stay below 8 percent of the reference's total alpha. An
            // empty reference cannot pass, because dividing by zero gives no number below the
            // limit.
            EXPECT_LT(double(difference) / total, 0.08);
        }
    }
    // A colour glyph keeps its own colours.
    QFont font;
    font.setPixelSize(80);
    // The pen is black, so opaque pixels with a red value above 150 can only come from the glyph
    // itself. This needs a font with a colour glyph for the character.
    const QImage emoji = ImageUtil::textLineToImageNoCrop(QStringLiteral("\U0001F642"), font, Qt::black, 1.0);
    int coloured = 0;
    for (int y = 0; y < emoji.height(); ++y)
        for (int x = 0; x < emoji.width(); ++x)
            coloured += qAlpha(emoji.pixel(x, y)) == 255 && qRed(emoji.pixel(x, y)) > 150;
    EXPECT_GT(coloured, 100);
}

TEST(ImageUtilTest, TightRectSlicesAndPng)
{
    QImage clear(10, 10, QImage::Format_ARGB32_Premultiplied);
    clear.fill(0);
    EXPECT_TRUE(ImageUtil::tightImageRect(clear).isNull());
    EXPECT_TRUE(ImageUtil::cropSurroundingZeroSpace(clear).isNull());
    clear.setPixel(3, 4, 0xFF000000);
    clear.setPixel(6, 2, 0x01000000);
    // The rectangle spans both pixels inclusively: columns 3 to 6 and rows 2 to 4, so 4 x 3. The
    // second pixel has alpha 1, which shows that the faintest ink counts.
    EXPECT_EQ(ImageUtil::tightImageRect(clear), QRect(3, 2, 4, 3));
    // The same ink in the non-premultiplied format yields a null rectangle, so callers must
    // convert first.
    EXPECT_TRUE(ImageUtil::tightImageRect(clear.convertToFormat(QImage::Format_ARGB32)).isNull());

    const QImage image = coordinateImage(100, 90);
    // Two rows and three columns give cells of 100 / 3 = 33 by 90 / 2 = 45, and column 99 is
    // dropped. Cells come row by row: index 2 ends the first row, index 3 starts the second at row
    // 45.
    const QList<QImage> cells = ImageUtil::sliced(image, 2, 3);
    ASSERT_EQ(cells.size(), 6);
    for (const QImage &cell : cells)
        EXPECT_EQ(cell.size(), QSize(33, 45));
    EXPECT_EQ(qRed(cells[2].pixel(32, 0)), 98); // the last column ends at pixel 98
    EXPECT_EQ(qGreen(cells[3].pixel(0, 0)), 45);
    EXPECT_TRUE(ImageUtil::sliced(image, 0, 3).isEmpty());

    EXPECT_TRUE(ImageUtil::toPngData(QImage()).isEmpty());
    const QByteArray png = ImageUtil::toPngData(image);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    // PNG is lossless, so the pixels must match exactly. QImage equality also compares formats,
    // hence the conversion back to the source's format.
    EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32), image);
}

// A JPEG whose EXIF orientation says "rotate 90 degrees clockwise" (value 6).
QByteArray rotatedJpeg(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 95);
    // The explicit lengths are needed because the data contains zero bytes, at which a plain C
    // string would end.
    const QByteArray tiff = QByteArray("II*\0\x08\0\0\0", 8) + QByteArray("\x01\0", 2)
        + QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12) + QByteArray(4, '\0');
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The length of a JPEG segment includes its own two bytes: the payload is 6 + 26 = 32 bytes,
    // so 34 is written, high byte first.
    const int length = payload.size() + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // The new segment goes directly after the two-byte start marker, ahead of whatever the encoder
    // wrote.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

QImage wideMarkedImage()
{
    // Unequal sides reveal a quarter turn by the size alone, and the mark in one corner reveals
    // its direction.
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0)); // black mark at the top left
    return image;
}

TEST(ImageUtilTest, LoadingAppliesTheStoredOrientation)
{
    const QByteArray data = rotatedJpeg(wideMarkedImage());
    const QImage fromBytes = ImageUtil::loadWithAutoTransform(data, QByteArray());
    // After the turn the mark covers columns 20 to 29 and rows 0 to 9. JPEG is lossy, so the
    // checks below use thresholds instead of exact black and white.
    ASSERT_EQ(fromBytes.size(), QSize(30, 60));
    // Turned clockwise, the top-left mark lands at the top right.
    EXPECT_LT(qRed(fromBytes.pixel(25, 4)), 60);
    EXPECT_GT(qRed(fromBytes.pixel(4, 4)), 200);

    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing flushes the buffered bytes; otherwise the loader could read an incomplete file.
    file.close();
    EXPECT_EQ(ImageUtil::loadWithAutoTransform(path, "jpg").size(), QSize(30, 60));
    EXPECT_TRUE(ImageUtil::loadWithAutoTransform(QByteArray("junk"), QByteArray()).isNull());
    EXPECT_TRUE(ImageUtil::loadWithAutoTransform(dir.filePath("missing.jpg"), QByteArray()).isNull());
}

} // namespace
