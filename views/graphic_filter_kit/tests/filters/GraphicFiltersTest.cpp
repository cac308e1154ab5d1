/*
 * Checks the image filters against fixed pixel values. A table of one-pixel images covers the
 * colour arithmetic, and larger images cover sepia's scaling over a whole image, rows with
 * padding, rotation and zoom. The colour filters are held to two different rules for awkward
 * input: the adjusting ones turn other formats into ARGB32 and take a null image silently, while
 * the tint, grayscale and sepia filters log one warning and leave the image as it was. Filters
 * write into the image they are given, so each check starts from its own copy.
 */
#include "AdditiveFilter.h"
#include "BrightnessFilter.h"
#include "ColorWheelFilter.h"
#include "ContrastFilter.h"
#include "GrayscaleFilter.h"
#include "ImageRotator.h"
#include "ImageZoomer.h"
#include "LightnessFilter.h"
#include "RGBTruncator.h"
#include "SaturationFilter.h"
#include "SepiaFilter.h"

#include "testkit/LogCapture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace graphic_filter_kit;

namespace {

// ARGB32 keeps colour and alpha apart, so a nearly transparent input such as qRgba(12, 34, 56, 7)
// reaches the filter with its exact channels. A premultiplied format would round them away.
QImage onePixel(QRgb pixel, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(1, 1, format);
    image.setPixel(0, 0, pixel);
    return image;
}

// Comparing text makes a failed check print the four channels instead of one packed number.
std::string rgba(QRgb p)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)).arg(qAlpha(p)).toStdString();
}

struct PixelCase
{
    // Printed when a check fails; it is the sole clue to which row of the table went wrong.
    const char *what;
    std::shared_ptr<GraphicFilter> filter;
    QRgb input;
    QRgb expected;
};

// Returns the base pointer, so filters of different classes can sit in one array or initializer
// list. The arguments are taken by value and passed on to the constructor.
template<typename F, typename... A>
std::shared_ptr<GraphicFilter> make(A... a)
{
    return std::make_shared<F>(a...);
}

} // namespace

TEST(GraphicFilters, OnePixelResults)
{
    const QRgb red = qRgb(255, 0, 0);
    // Some rows worked out. Lightness 50 takes 55 to 55 + 200 / 2 = 155, and 0 to 127 because
    // 127.5 is cut. Saturation 100 on (200, 100, 50) moves both extremes by 50, until the lowest
    // is 0, and leaves the middle channel; -100 gives the mean, 350 / 3 cut to 116. Sepia on black
    // scales 31 by 255 / 63 to 125. The cool tint adds (0, 20, 40), so 220 + 40 is held at 255 and
    // alpha 77 stays.
    const PixelCase cases[] = {
        {"brightness 100 by tone band", make<BrightnessFilter>(100), qRgb(200, 50, 128), qRgb(255, 80, 243)},
        {"brightness keeps black and full channels", make<BrightnessFilter>(100), qRgb(0, 255, 0), qRgb(0, 255, 0)},
        {"brightness -100 darkens shadows most", make<BrightnessFilter>(-100), qRgb(80, 128, 200),
         qRgb(0, 96, 150)},
        {"brightness makes opaque", make<BrightnessFilter>(10), qRgba(0, 0, 0, 40), qRgba(0, 0, 0, 255)},
        {"contrast 100", make<ContrastFilter>(100), qRgb(200, 100, 128), qRgb(255, 64, 128)},
        {"contrast 0 only makes opaque", make<ContrastFilter>(0), qRgba(12, 34, 56, 7), qRgb(12, 34, 56)},
        {"lightness 100 is opaque white", make<LightnessFilter>(100), qRgba(10, 20, 30, 128), qRgb(255, 255, 255)},
        {"lightness -100 is opaque black", make<LightnessFilter>(-100), qRgba(10, 20, 30, 128), qRgb(0, 0, 0)},
        {"lightness 50 halves the way to white", make<LightnessFilter>(50), qRgb(55, 0, 255), qRgb(155, 127, 255)},
        {"saturation 100", make<SaturationFilter>(100), qRgb(200, 100, 50), qRgb(250, 100, 0)},
        {"saturation -100 is the grey", make<SaturationFilter>(-100), qRgb(200, 100, 50), qRgb(116, 116, 116)},
        {"saturation 50 moves a pair by half", make<SaturationFilter>(50), qRgb(200, 200, 50), qRgb(212, 212, 25)},
        {"saturation 50 moves a low pair down", make<SaturationFilter>(50), qRgb(50, 200, 50), qRgb(38, 225, 38)},
        {"saturation beyond 100 acts as 100", make<SaturationFilter>(300), qRgb(200, 100, 50), qRgb(250, 100, 0)},
        {"saturation 100 keeps grey", make<SaturationFilter>(100), qRgb(90, 90, 90), qRgb(90, 90, 90)},
        {"saturation -100 keeps grey", make<SaturationFilter>(-100), qRgb(90, 90, 90), qRgb(90, 90, 90)},
        {"saturation keeps a colour with a zero channel", make<SaturationFilter>(70), qRgb(0, 100, 200),
         qRgb(0, 100, 200)},
        {"saturation keeps a colour with a full channel", make<SaturationFilter>(70), qRgb(255, 100, 20),
         qRgb(255, 100, 20)},
        {"colour wheel 120 turns red green", make<ColorWheelFilter>(120), red, qRgb(0, 255, 0)},
        {"colour wheel -120 turns red blue", make<ColorWheelFilter>(-120), red, qRgb(0, 0, 255)},
        {"colour wheel 180 on red", make<ColorWheelFilter>(180), red, qRgb(0, 170, 170)},
        {"colour wheel 0 only makes opaque", make<ColorWheelFilter>(0), qRgba(1, 2, 3, 4), qRgb(1, 2, 3)},
        {"grayscale of red", make<GrayscaleFilter>(), red, qRgb(25, 25, 25)},
        {"grayscale of blue keeps alpha", make<GrayscaleFilter>(), qRgba(0, 0, 255, 99), qRgba(76, 76, 76, 99)},
        {"sepia on black", make<SepiaFilter>(), qRgb(0, 0, 0), qRgb(255, 125, 109)},
        {"sepia on white", make<SepiaFilter>(), qRgb(255, 255, 255), qRgb(255, 255, 223)},
        {"cool tint", make<AdditiveFilter>(0xFF001428), qRgba(250, 10, 220, 77), qRgba(250, 30, 255, 77)},
        {"warm tint", make<AdditiveFilter>(0xFF280A00), qRgb(250, 250, 0), qRgb(255, 255, 0)},
    };
    for (const PixelCase &c : cases) {
        QImage image = onePixel(c.input);
        c.filter->apply(&image);
        EXPECT_EQ(rgba(image.pixel(0, 0)), rgba(c.expected)) << c.what;
        // An ARGB32 image must come back as ARGB32, since the pixel comparison alone would not
        // notice a changed format.
        EXPECT_EQ(image.format(), QImage::Format_ARGB32) << c.what;
    }
}

TEST(GraphicFilters, SepiaStretchesByTheBrightestChannelOfTheWholeImage)
{
    // Black alone would stretch (63, 31, 27) by 255/63; a white pixel beside it sets the
    // brightest written channel to 255, so black keeps its first-pass tone.
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    // The scale is 255 / 255 here, so both pixels keep their first-pass values.
    SepiaFilter().apply(&image);
    EXPECT_EQ(rgba(image.pixel(0, 0)), rgba(qRgb(63, 31, 27)));
    EXPECT_EQ(rgba(image.pixel(1, 0)), rgba(qRgb(255, 255, 223)));
}

TEST(GraphicFilters, OtherFormatsNeverLeadAFilterPastItsRows)
{
    // Three pixels per row leave padding at the end of every row in these formats.
    const QImage::Format formats[] = {QImage::Format_Grayscale8, QImage::Format_Indexed8, QImage::Format_RGB888};
    QImage argb(3, 2, QImage::Format_ARGB32);
    const QRgb greys[] = {qRgb(0, 0, 0), qRgb(50, 50, 50), qRgb(100, 100, 100),
                          qRgb(128, 128, 128), qRgb(200, 200, 200), qRgb(255, 255, 255)};
    // Fills row by row: index 4, level 200, lands at column 1 of row 1, which the last check of
    // this test reads.
    for (int i = 0; i < 6; ++i)
        argb.setPixel(i % 3, i / 3, greys[i]);

    const std::shared_ptr<GraphicFilter> adjusting[] = {
        make<BrightnessFilter>(100), make<ContrastFilter>(-40), make<SaturationFilter>(60),
        make<LightnessFilter>(-30), make<ColorWheelFilter>(90),
    };
    const std::shared_ptr<GraphicFilter> checking[] = {
        make<AdditiveFilter>(0xFF001428), make<GrayscaleFilter>(), make<SepiaFilter>(),
    };

    for (QImage::Format format : formats) {
        const QImage source = argb.convertToFormat(format);
        // Proves that the padding exists: QImage aligns rows to four bytes, so 3 bytes of grey
        // take 4 and 9 bytes of RGB888 take 12. Without padding, a filter that walks the rows
        // wrongly could still pass.
        ASSERT_GT(source.bytesPerLine(), source.width() * source.depth() / 8) << format;

        // The adjusting filters work on a 32-bit copy: the same result as on ARGB32.
        for (const auto &filter : adjusting) {
            // The copy shares its pixels with source until the first write detaches it, so source
            // stays intact for the next filter.
            QImage image = source;
            filter->apply(&image);
            // Converts from source and not from argb, so whatever the narrower format lost is
            // missing on both sides of the comparison.
            QImage expected = source.convertToFormat(QImage::Format_ARGB32);
            filter->apply(&expected);
            EXPECT_EQ(image.format(), QImage::Format_ARGB32) << format;
            EXPECT_EQ(image, expected) << format;
        }
        // The checking filters warn and leave the image alone.
        for (const auto &filter : checking) {
            // A new capture for each filter, because the check expects exactly one warning from
            // this call.
            testkit::LogCapture log;
            QImage image = source;
            filter->apply(&image);
            EXPECT_EQ(image, source) << format;
            EXPECT_EQ(log.messages(QtWarningMsg), QStringList{"Unsupported format of image."}) << format;
        }
    }

    // Brightness 100 on grey levels, computed by hand: 50 -> 80, 100 -> 190, 200 -> 255.
    QImage grey = argb.convertToFormat(QImage::Format_Grayscale8);
    // Fixed numbers back up the loop above, which compares the filter with itself and would miss
    // an error common to both paths.
    BrightnessFilter(100).apply(&grey);
    EXPECT_EQ(rgba(grey.pixel(1, 0)), rgba(qRgb(80, 80, 80)));
    EXPECT_EQ(rgba(grey.pixel(2, 0)), rgba(qRgb(190, 190, 190)));
    EXPECT_EQ(rgba(grey.pixel(1, 1)), rgba(qRgb(255, 255, 255)));
}

TEST(GraphicFilters, NullImages)
{
    // These filters report a null image with a warning and must leave it null.
    for (const auto &filter : {make<AdditiveFilter>(0xFF280A00), make<GrayscaleFilter>(), make<SepiaFilter>()}) {
        testkit::LogCapture log;
        QImage image;
        filter->apply(&image);
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(log.messages(QtWarningMsg), QStringList{"Empty image."});
    }
    // The adjusting filters must stay silent at every log level, not just for warnings.
    for (const auto &filter : {make<BrightnessFilter>(5), make<ContrastFilter>(5), make<SaturationFilter>(5),
                               make<LightnessFilter>(5), make<ColorWheelFilter>(5)}) {
        testkit::LogCapture log;
        QImage image;
        filter->apply(&image);
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(log.messages().isEmpty());
    }
}

TEST(GraphicFilters, TruncatorHoldsToOneChannel)
{
    // The values sit on both sides of each limit: -1 and 256 are pulled in, while 0 and 255 pass
    // unchanged.
    EXPECT_EQ(RGBTruncator::truncateRGB(-1), 0);
    EXPECT_EQ(RGBTruncator::truncateRGB(0), 0);
    EXPECT_EQ(RGBTruncator::truncateRGB(128), 128);
    EXPECT_EQ(RGBTruncator::truncateRGB(255), 255);
    EXPECT_EQ(RGBTruncator::truncateRGB(256), 255);
}

TEST(GraphicFilters, RotationAndZoomKeepTheFormat)
{
    // Unequal sides make a swap of width and height visible after the quarter turn.
    QImage argb(40, 20, QImage::Format_ARGB32);
    argb.fill(qRgb(10, 200, 30));

    QImage quarter = argb;
    ImageRotator::rotate(&quarter, 90);
    EXPECT_EQ(quarter.size(), QSize(20, 40));
    EXPECT_EQ(quarter.format(), QImage::Format_ARGB32);

    QImage turned = argb;
    ImageRotator::rotate(&turned, 45);
    // At 45 degrees each side of the bounding box is (40 + 20) * 0.707, about 42.4, so both must
    // exceed 40.
    EXPECT_GT(turned.width(), 40);
    EXPECT_GT(turned.height(), 40);
    EXPECT_EQ(turned.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(turned.pixel(0, 0)), 0) << "uncovered corners are transparent";
    // The source has one colour, so the centre must keep it exactly even if the rotation blends
    // neighbouring pixels.
    EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(10, 200, 30));

    QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
    // RGB32 has no alpha to mark the uncovered corners with, so the same turn is checked again for
    // this format.
    ImageRotator::rotate(&opaque, 45);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(0, 0, 0)) << "without alpha the corners are black";

    QImage zoomed = argb;
    // A fractional factor with whole results: 40 * 2.5 = 100 and 20 * 2.5 = 50.
    ImageZoomer::zoom(&zoomed, 2.5);
    EXPECT_EQ(zoomed.size(), QSize(100, 50));
    EXPECT_EQ(zoomed.format(), QImage::Format_ARGB32);
}
