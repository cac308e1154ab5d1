// The view state of a picture: zoom steps and limits, rotation, mirroring, and when a
// change is announced.
#include "impl/ImageTransformProperties.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using file_viewer_impl::ImageTransformProperties;

namespace {

TEST(ImageTransformPropertiesTest, ZoomStepsGoToTheNeighbouringStepAndStopAtTheEnds)
{
    struct Case
    {
        // The start need not be a step: 1.1 goes up to 1.25 and down to 1.0, and 0.125 goes up to
        // 0.25 and down to the lower limit 0.1. The steps are uneven, a quarter around 1 and a
        // whole around 5.
        double start;
        double in;
        double out;
    };
    // A value of 0 means no step: nothing changes and nothing is announced.
    const Case cases[] = {
        {1.0, 1.25, 0.75}, {1.1, 1.25, 1.0},  {0.125, 0.25, 0.1}, {5.5, 6.0, 5.0},
        {10.0, 0, 9.0},    {0.1, 0.25, 0},    {9.99, 10.0, 9.0},
    };
    for (const Case &c : cases) {
        for (const bool in : {true, false}) {
            // Both directions begin at the same start, so the outcome of one cannot shift the
            // other.
            ImageTransformProperties properties(nullptr);
            properties.setZoomScale(c.start);
            // Created after the start value is set, so that the change made by setZoomScale is not
            // counted.
            QSignalSpy changed(&properties, &ImageTransformProperties::changed);
            in ? properties.zoomIn() : properties.zoomOut();
            const double expected = in ? c.in : c.out;
            // Zero can serve as the mark because no zoom goes below 0.1.
            if (expected == 0) {
                EXPECT_DOUBLE_EQ(properties.zoomScale(), c.start) << c.start << (in ? " in" : " out");
                EXPECT_TRUE(changed.isEmpty()) << c.start << (in ? " in" : " out");
            } else {
                EXPECT_DOUBLE_EQ(properties.zoomScale(), expected) << c.start << (in ? " in" : " out");
                EXPECT_EQ(changed.size(), 1);
            }
            // Holds at the limits too, where the call changes nothing.
            EXPECT_FALSE(properties.isAutoScaling());
        }
    }
}

TEST(ImageTransformPropertiesTest, ZoomIsClampedAndOnlyRealChangesAreAnnounced)
{
    ImageTransformProperties properties(nullptr);
    QSignalSpy changed(&properties, &ImageTransformProperties::changed);
    properties.setZoomScale(25.0);
    EXPECT_DOUBLE_EQ(properties.zoomScale(), 10.0);
    EXPECT_EQ(changed.size(), 1);
    // The comparison is made with the clamped value: 25 becomes 10 again, which is already set, so
    // nothing is announced.
    properties.setZoomScale(25.0);
    EXPECT_EQ(changed.size(), 1);
    properties.setZoomScale(0.01);
    EXPECT_DOUBLE_EQ(properties.zoomScale(), 0.1);
    EXPECT_EQ(changed.size(), 2);
    // The same scale as a fitted one: only the flag changes, and that is announced.
    properties.setZoomScale(0.1, false);
    EXPECT_TRUE(properties.isAutoScaling());
    EXPECT_EQ(changed.size(), 3);
    // The difference is a rounding error, not a new zoom; an exact comparison would have announced
    // it.
    properties.setZoomScale(0.1 * (1 + 1e-14), false);
    EXPECT_EQ(changed.size(), 3);
    properties.resetZoom();
    EXPECT_DOUBLE_EQ(properties.zoomScale(), 1.0);
    EXPECT_FALSE(properties.isAutoScaling());
    // Scale and flag both change in the reset, yet they make one announcement.
    EXPECT_EQ(changed.size(), 4);
}

TEST(ImageTransformPropertiesTest, RotationStaysInQuarterTurnsAndFlipsToggle)
{
    ImageTransformProperties properties(nullptr);
    QSignalSpy changed(&properties, &ImageTransformProperties::changed);
    properties.rotateRight();
    // The angle counts counterclockwise, so a right turn from 0 wraps to 270 and does not go
    // negative.
    EXPECT_EQ(properties.rotationAngle(), 270);
    EXPECT_TRUE(properties.isTransposed());
    for (int i = 0; i < 4; ++i)
        properties.rotateLeft();
    // Four left turns make a full circle and end where they began.
    EXPECT_EQ(properties.rotationAngle(), 270);
    properties.rotateLeft();
    // 270 + 90 wraps to 0.
    EXPECT_EQ(properties.rotationAngle(), 0);
    EXPECT_FALSE(properties.isTransposed());
    properties.flipHorizontally();
    properties.flipVertically();
    EXPECT_TRUE(properties.isFlippedHorizontally());
    EXPECT_TRUE(properties.isFlippedVertically());
    properties.flipHorizontally();
    EXPECT_FALSE(properties.isFlippedHorizontally());
    // One right turn, five left turns and three flips, each announced once.
    EXPECT_EQ(changed.size(), 9);
    // Smoothing is announced only when it changes.
    properties.setSmoothScalingEnabled(true);
    // Smoothing is on from the start, so this call changed nothing.
    EXPECT_EQ(changed.size(), 9);
    properties.setSmoothScalingEnabled(false);
    EXPECT_EQ(changed.size(), 10);
}

} // namespace
