/*
 * Checks how DpiInfo takes its values from a paint device and scales lengths by DPI / 96 and back.
 * Integer results are rounded while floating-point ones keep their fraction, and compound types
 * scale horizontal and vertical parts by their own axis. The device pixel ratio takes no part in
 * these conversions; it matters for the estimated DPI and the logical image size.
 */
#include "dpi/DpiInfo.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// An image whose metrics report the given DPI and ratio.
QImage deviceImage(int dpiX, int dpiY, double ratio)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // QImage stores whole dots per metre, and an inch is 0.0254 m: 144 DPI becomes 5669, which
    // reads back as 143.99 and rounds to 144.
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.setDevicePixelRatio(ratio);
    return image;
}

TEST(DpiInfoTest, DefaultAndDeviceValues)
{
    const DpiInfo normal;
    EXPECT_EQ(normal, DpiInfo(96, 96, 1.0));
    EXPECT_EQ(DpiInfo::NormalDpi, 96);

    const QImage image = deviceImage(144, 120, 2.0);
    const DpiInfo fromDevice(&image);
    EXPECT_EQ(fromDevice.m_logicalDpiX, 144);
    EXPECT_EQ(fromDevice.m_logicalDpiY, 120);
    EXPECT_EQ(fromDevice.m_devicePixelRatio, 2.0);
    // The estimate is the horizontal DPI times the ratio, 144 * 2; the vertical value would give
    // 240.
    EXPECT_EQ(DpiInfo::estimatedDpi(&image), 288);
    // Without a device the value depends on the machine, so it is only required to be positive.
    EXPECT_EQ(DpiInfo::estimatedDpi(nullptr) > 0, true);
}

TEST(DpiInfoTest, NormalDpiChangesNothing)
{
    const DpiInfo info;
    for (int v : {-7, 0, 1, 3, 15, 1000}) {
        EXPECT_EQ(info.dipToLogicalX(v), v);
        EXPECT_EQ(info.dipToLogicalY(v), v);
        EXPECT_EQ(info.logicalToDipX(v), v);
        EXPECT_EQ(info.logicalToDipY(v), v);
        EXPECT_DOUBLE_EQ(info.dipToLogicalX(v + 0.25), v + 0.25);
    }
    EXPECT_EQ(info.dipToLogical(QRect(1, 2, 10, 20)), QRect(1, 2, 10, 20));
    EXPECT_EQ(info.logicalToDip(QMargins(1, 2, 3, 4)), QMargins(1, 2, 3, 4));
}

// One length with its expected result on each axis.
struct ScalarCase
{
    int dpiX;
    int dpiY;
    int dip;
    int expectedX;
    int expectedY;
};

TEST(DpiInfoTest, IntegerConversionsRoundHalfAwayFromZero)
{
    // Negative lengths must mirror positive ones: -10 at 120 DPI is -12.5 and becomes -13, where
    // adding a half and rounding down would give -12.
    const ScalarCase cases[] = {
        {144, 144, 1, 2, 2},   // 1.5
        {144, 144, -1, -2, -2}, // -1.5
        {144, 144, 3, 5, 5},   // 4.5
        {120, 96, 10, 13, 10}, // 12.5 against 10
        {120, 96, -10, -13, -10},
    };
    for (const ScalarCase &c : cases) {
        // Goes through an image rather than the constructor, so reading the DPI from a device is
        // covered as well.
        const QImage image = deviceImage(c.dpiX, c.dpiY, 1.0);
        const DpiInfo info(&image);
        EXPECT_EQ(info.dipToLogicalX(c.dip), c.expectedX) << c.dpiX << " " << c.dip;
        EXPECT_EQ(info.dipToLogicalY(c.dip), c.expectedY) << c.dpiY << " " << c.dip;
    }

    const DpiInfo dpi144(144, 144, 1.0);
    EXPECT_EQ(dpi144.logicalToDipX(15), 10);
    EXPECT_EQ(dpi144.logicalToDipX(1), 1); // 0.667
    EXPECT_EQ(dpi144.logicalToDipX(0), 0);
    EXPECT_DOUBLE_EQ(dpi144.logicalToDipX(15.0), 10.0);
    EXPECT_DOUBLE_EQ(dpi144.dipToLogicalY(1.0), 1.5);
}

TEST(DpiInfoTest, CompositeConversionsFollowTheirAxis)
{
    const DpiInfo dpi144(144, 144, 2.0);
    // x, y, width and height are each scaled by 1.5 and rounded on their own: 1 becomes 1.5 and
    // then 2, and 10 becomes 15. The ratio of 2.0 has no effect.
    EXPECT_EQ(dpi144.dipToLogical(QRect(1, 2, 10, 20)), QRect(2, 3, 15, 30));
    EXPECT_EQ(dpi144.dipToLogical(QRectF(1, 2, 10, 20)), QRectF(1.5, 3, 15, 30));
    EXPECT_EQ(dpi144.dipToLogical(QPoint(2, 4)), QPoint(3, 6));
    EXPECT_EQ(dpi144.logicalToDip(QRect(2, 3, 15, 30)), QRect(1, 2, 10, 20));

    // Only the horizontal axis is scaled, by 1.25, so mixed-up axes would show at once: 10 becomes
    // 13 across and stays 10 down.
    const DpiInfo wide(120, 96, 1.0);
    EXPECT_EQ(wide.dipToLogical(QSize(10, 10)), QSize(13, 10));
    EXPECT_EQ(wide.dipToLogicalSize(10), QSize(13, 10));
    EXPECT_EQ(wide.dipToLogicalSize(10, 20), QSize(13, 20));
    EXPECT_EQ(wide.dipToLogicalMargins(10), QMargins(13, 10, 13, 10));
    // With two arguments, the first is for left and right and the second for top and bottom.
    EXPECT_EQ(wide.dipToLogicalMargins(10, 20), QMargins(13, 20, 13, 20));
    EXPECT_EQ(wide.dipToLogicalMargins(1, 2, 10, 4), QMargins(1, 2, 13, 4));
    EXPECT_EQ(wide.dipToLogical(QMargins(10, 10, 10, 10)), QMargins(13, 10, 13, 10));
    EXPECT_EQ(wide.dipToLogicalMarginsF(10.0), QMarginsF(12.5, 10, 12.5, 10));
    EXPECT_EQ(wide.dipToLogicalSizeF(10.0), QSizeF(12.5, 10));
    // Floating-point arguments select the overload that returns a QSizeF and does not round.
    EXPECT_EQ(wide.dipToLogicalSize(10.0, 20.0), QSizeF(12.5, 20));
}

TEST(DpiInfoTest, LogicalSizeBoundsTheRatio)
{
    const struct
    {
        // The ratio is held between 0.1 and 10, so 0 gives 300 / 0.1 = 3000 and 20 gives 300 / 10
        // = 30. Fractions are cut off: 200 / 3 gives 66.
        double ratio;
        QSize expected;
    } cases[] = {{1.0, QSize(300, 200)}, {2.0, QSize(150, 100)}, {3.0, QSize(100, 66)},
                 {0.0, QSize(3000, 2000)}, {20.0, QSize(30, 20)}};
    for (const auto &c : cases) {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.setDevicePixelRatio(c.ratio);
        EXPECT_EQ(DpiInfo::logicalSize(image), c.expected) << c.ratio;
        QPixmap pixmap(300, 200);
        pixmap.setDevicePixelRatio(c.ratio);
        EXPECT_EQ(DpiInfo::logicalSize(pixmap), c.expected) << c.ratio;
    }
}

TEST(DpiInfoTest, EqualityHashAndText)
{
    const DpiInfo one(96, 96, 1.0);
    const DpiInfo two(96, 96, 2.0);
    EXPECT_NE(one, two);
    EXPECT_NE(qHash(one, 0), qHash(two, 0));
    // Equal values must hash alike under the same seed, here an explicit 96 DPI against the
    // default.
    EXPECT_EQ(qHash(one, 5), qHash(DpiInfo(), 5));
    EXPECT_EQ(DpiInfo().toString(), "QString DpiInfo[m_logicalDpiX=96, m_logicalDpiY=96, m_devicePixelRatio=1]");
    EXPECT_GE(DpiInfo::mobilePhoneDpi(), 96);
}

} // namespace
