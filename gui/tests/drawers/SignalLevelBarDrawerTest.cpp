/*
 * Renders a segmented level bar into an image and samples single pixels to see which segments are
 * lit. Expected colours come from an HslFilter applied to pure green, or from the drawer's own
 * fillColor once that is checked. The sampling helper takes a position along the bar, so one set
 * of expectations serves both orientations. Levels below 0, above 1 and NaN are covered too, as is
 * a bar without segments.
 */
#include "color/HslFilter.h"
#include "drawers/SignalLevelBarDrawer.h"

#include <gtest/gtest.h>

namespace {

// Colour at the middle of the bar's cross direction, at a position along the bar.
QColor along(const QImage &image, Qt::Orientation orientation, double position)
{
    if (orientation == Qt::Horizontal)
        return image.pixelColor(static_cast<int>(position), image.height() / 2);
    // A vertical bar fills upward, so position 0 is the bottom row: in a 58-pixel image position 2
    // reads row 55.
    return image.pixelColor(image.width() / 2, image.height() - 1 - static_cast<int>(position));
}

TEST(SignalLevelBarDrawerTest, DefaultsAndSegmentColours)
{
    SignalLevelBarDrawer drawer;
    EXPECT_EQ(drawer.signalLevel(), 0.0);
    EXPECT_EQ(drawer.imageSize(), QSize(64, 16));
    EXPECT_EQ(drawer.orientation(), Qt::Horizontal);
    EXPECT_EQ(drawer.numberOfSegments(), 10);
    EXPECT_EQ(drawer.spacing(), 2.0);
    EXPECT_EQ(drawer.fadeColor(), QColor(128, 128, 128, 64));
    EXPECT_FALSE(drawer.isDarkTheme());

    EXPECT_EQ(drawer.fillColor(0), HslFilter(45, 0, -30, QColor()).apply(QColor(0, 255, 0)));
    // The hue shift starts at 45 and falls by 18 per segment, so segment 9 gets 45 - 162 = -117
    // and segment 3 below gets 45 - 54 = -9.
    EXPECT_EQ(drawer.fillColor(9), HslFilter(45 - 162, 0, -30, QColor()).apply(QColor(0, 255, 0)));
    drawer.setDarkTheme(true);
    EXPECT_EQ(drawer.fillColor(3), HslFilter(45 - 54, 0, 0, QColor()).apply(QColor(0, 255, 0)));
    // Toward red at the end, toward cyan at the start.
    EXPECT_GT(drawer.fillColor(9).red(), drawer.fillColor(9).green());
    EXPECT_GT(drawer.fillColor(0).blue(), 0);
}

TEST(SignalLevelBarDrawerTest, LitSegmentsFollowTheLevel)
{
    // Segment i spans [6 i, 6 i + 4) on a 58-pixel bar of 10 segments with spacing 2.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SignalLevelBarDrawer drawer;
        drawer.setOrientation(orientation);
        drawer.setImageSize(orientation == Qt::Horizontal ? QSize(58, 8) : QSize(8, 58));
        // An opaque fade colour lets unlit pixels be compared exactly; the default one has alpha
        // 64.
        drawer.setFadeColor(QColor(0, 0, 255));
        auto middleOf = [](int i) { return 6.0 * i + 2; };

        // A level of 0.25 on 10 segments lights 2.5 of them: segment 2 spans 12 to 16, so it is
        // lit up to 14.
        drawer.setSignalLevel(0.25);
        QImage image = drawer.draw();
        EXPECT_EQ(along(image, orientation, middleOf(0)), drawer.fillColor(0));
        EXPECT_EQ(along(image, orientation, middleOf(1)), drawer.fillColor(1));
        EXPECT_EQ(along(image, orientation, 12.5), drawer.fillColor(2)); // first half lit
        EXPECT_EQ(along(image, orientation, 15), QColor(0, 0, 255));   // second half faded
        EXPECT_EQ(along(image, orientation, middleOf(3)), QColor(0, 0, 255));
        EXPECT_EQ(qAlpha(along(image, orientation, 17).rgba()), 0); // the spacing stays clear

        for (double level : {1.0, 2.0}) {
            drawer.setSignalLevel(level);
            image = drawer.draw();
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(along(image, orientation, middleOf(i)), drawer.fillColor(i)) << level << " " << i;
        }
        for (double level : {0.0, -1.0, std::nan("")}) {
            drawer.setSignalLevel(level);
            image = drawer.draw();
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(along(image, orientation, middleOf(i)), QColor(0, 0, 255)) << level << " " << i;
        }
    }
}

TEST(SignalLevelBarDrawerTest, ZeroSegmentsDrawNothing)
{
    SignalLevelBarDrawer drawer;
    drawer.setNumberOfSegments(0);
    drawer.setSignalLevel(1);
    const QImage image = drawer.draw();
    // The image keeps its default size even with nothing to draw, and its pixels are cleared to 0
    // rather than left uninitialised.
    EXPECT_EQ(image.size(), QSize(64, 16));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), 0u);
}

} // namespace
