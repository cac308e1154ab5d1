/*
 * Exercises the FontUtil helpers that convert, scale and step font sizes and that join family
 * lists. The step tests measure what a size looks like through xHeight and lineHeight, so they
 * compare visible results and not just stored numbers. The cases go from bare QFont objects
 * through images of two pixel densities to widgets and a painter.
 */
#include "typography/FontUtil.h"

#include "testkit/LogCapture.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

int xHeight(const QFont &font)
{
    return QFontMetrics(font).xHeight();
}

int lineHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

QFont pointFont(double size)
{
    QFont font;
    font.setPointSizeF(size);
    return font;
}

// Takes the font by value, so the caller's font keeps its size.
QFont withSize(QFont font, double size)
{
    font.setPointSizeF(size);
    return font;
}

TEST(FontUtilTest, PointsAndPixels)
{
    // A point is 1/72 inch: 10.5 * 96 / 72 = 14 pixels, and below 12 * 144 / 72 = 24.
    EXPECT_EQ(FontUtil::ptToPx(10.5, 96), 14);
    EXPECT_DOUBLE_EQ(FontUtil::pxToPt(14, 96), 10.5);
    EXPECT_EQ(FontUtil::ptToPx(12, 144), 24);

    QFont pixels;
    pixels.setPixelSize(13);
    FontUtil::scaleFontSize(1.5, &pixels);
    EXPECT_EQ(pixels.pixelSize(), 20); // 19.5 rounds away from zero
    QFont points = pointFont(10);
    FontUtil::scaleFontSize(1.5, &points);
    EXPECT_DOUBLE_EQ(points.pointSizeF(), 15.0);

    EXPECT_DOUBLE_EQ(FontUtil::fontSizePointF(pointFont(9.5)), 9.5);
    QFont inPixels;
    inPixels.setPixelSize(16);
    EXPECT_DOUBLE_EQ(FontUtil::fontSizePointF(inPixels), FontUtil::pxToPt(16, QFontMetrics(inPixels).fontDpi()));
}

// Zero steps still check the unit: both calls log the critical message, hence the count 2, and
// leave the 15 pixels alone. With a size in points, zero steps change nothing.
TEST(FontUtilTest, PixelSizedFontsAreRefusedEvenForZeroSteps)
{
    testkit::LogCapture log;
    QFont font;
    font.setPixelSize(15);
    FontUtil::stepFontSize(0, &font, nullptr);
    FontUtil::stepFontSize(2, &font, nullptr);
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_EQ(log.messages(QtCriticalMsg).count("The font size must be set in points."), 2);

    QFont points = pointFont(11);
    FontUtil::stepFontSize(0, &points, nullptr);
    EXPECT_DOUBLE_EQ(points.pointSizeF(), 11.0);
}

// Each step is the smallest half-point change that makes the measured metric differ.
TEST(FontUtilTest, StepsAreTheSmallestVisibleChanges)
{
    QImage lowDpi(4, 4, QImage::Format_ARGB32);
    QImage highDpi(4, 4, QImage::Format_ARGB32);
    // Images store their density per metre: 72 / 0.0254 is about 2834.6, rounded to 2835.
    highDpi.setDotsPerMeterX(qRound(72 / 0.0254));
    highDpi.setDotsPerMeterY(qRound(72 / 0.0254));
    highDpi.setDevicePixelRatio(2.0); // 72 logical DPI at ratio 2: estimated 144
    const struct
    {
        const char *name;
        const QImage *device;
        int (*metric)(const QFont &);
    } devices[] = {{"below 144 DPI: x-height", &lowDpi, xHeight}, {"144 DPI: line height", &highDpi, lineHeight}};

    for (const auto &d : devices) {
        for (int n : {1, 2, -1, -2}) {
            SCOPED_TRACE(std::string(d.name) + " n=" + std::to_string(n));
            const QFont original = pointFont(12);
            QFont font = original;
            FontUtil::stepFontSize(n, &font, d.device);
            if (n > 0) {
                EXPECT_GT(d.metric(font), d.metric(original));
            } else {
                EXPECT_LT(d.metric(font), d.metric(original));
            }
            // Half a point back toward the original shows the previous size.
            const double back = font.pointSizeF() - (n > 0 ? 0.5 : -0.5);
            EXPECT_NE(d.metric(withSize(font, back)), d.metric(font));
            // With two steps the size half a point back shows the first step and not the original,
            // so equality with the original is asked only for single steps.
            if (n == 1 || n == -1) {
                EXPECT_EQ(d.metric(withSize(font, back)), d.metric(original));
            }
        }
    }
}

// Sixty steps down from 6 points would pass zero at half a point each, so the result shows the
// limit: at least 1 point, yet still smaller than the start.
TEST(FontUtilTest, LargeDownwardStepsStopAtTheFloor)
{
    QFont font = pointFont(6);
    FontUtil::stepFontSize(-60, &font, nullptr);
    EXPECT_GE(font.pointSizeF(), 1.0);
    EXPECT_LT(font.pointSizeF(), 6.0);
}

TEST(FontUtilTest, WidgetPainterAndListOverloads)
{
    QWidget a;
    QWidget b;
    a.setFont(pointFont(10));
    b.setFont(pointFont(10));
    FontUtil::stepFontSize(1, QList<QWidget *>{&a, &b});
    EXPECT_GT(a.font().pointSizeF(), 10.0);
    EXPECT_EQ(a.font().pointSizeF(), b.font().pointSizeF());

    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setFont(pointFont(10));
    FontUtil::stepFontSize(-1, &painter);
    EXPECT_LT(painter.font().pointSizeF(), 10.0);
}

TEST(FontUtilTest, PointSizedFontsFromPixels)
{
    QFont points = pointFont(9);
    FontUtil::ensureFontSizeInPoints(&points);
    EXPECT_DOUBLE_EQ(points.pointSizeF(), 9.0);

    QFont font;
    font.setPixelSize(16);
    const int shown = xHeight(font);
    FontUtil::ensureFontSizeInPoints(&font);
    // QFont reports a pixel size of -1 once its size is set in points, which proves that the unit
    // changed.
    EXPECT_EQ(font.pixelSize(), -1);
    EXPECT_GT(font.pointSizeF(), 0);
    EXPECT_NEAR(xHeight(font), shown, 1);
}

// Families are appended in order without removing duplicates, as the second "A" shows; the bold
// attribute comes from the first font.
TEST(FontUtilTest, CombinedFamilies)
{
    QFont a;
    a.setFamilies({"A", "B"});
    const QFont b(QStringLiteral("C"));
    EXPECT_EQ(FontUtil::combineFontFamilies(a, b).families(), (QStringList{"A", "B", "C"}));
    QFont c;
    c.setFamilies({"A"});
    EXPECT_EQ(FontUtil::combineFontFamilies(a, c).families(), (QStringList{"A", "B", "A"}));
    a.setBold(true);
    EXPECT_TRUE(FontUtil::combineFontFamilies(a, b).bold());
}

} // namespace
