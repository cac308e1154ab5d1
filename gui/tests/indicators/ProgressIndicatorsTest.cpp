/*
 * Checks the geometry and timing of three progress indicators without looking at painted pixels:
 * the widgets report computed values through drawing() or dots(), and the tests hold these against
 * formulas written out here. A test sizes the widget first, because the values scale with it, then
 * sets a percent or style and reads a fresh result. Arc angles follow Qt's convention: sixteenths
 * of a degree, zero at 3 o'clock, positive counterclockwise. Geometry tests step frames by calling
 * onNextFrame() themselves, while the visibility tests wait in real time.
 */
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/animated_indicators/TypingIndicator.h"
#include "widgets/animated_indicators/WavyProgressCircle.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ProgressSpinner, GeometryOfA40PixelSpinner)
{
    ProgressSpinner spinner;
    spinner.resize(40, 40);
    EXPECT_EQ(spinner.frameTimer()->interval(), 80);
    // With half the side R = 20, the inner radius is R / 2 = 10 and the outer one R - R / 14,
    // about 18.57. The result is a snapshot, so it has to be fetched again after each style
    // change.
    ProgressSpinner::Drawing d = spinner.drawing();
    EXPECT_EQ(d.penWidth, 2);
    EXPECT_NEAR(d.innerRadius, 10, 1e-9);
    EXPECT_NEAR(d.outerRadius, 20 - 20.0 / 14, 1e-9);
    ASSERT_EQ(d.spokes.size(), 12);
    // Frame 0: the first spoke points to 3 o'clock.
    EXPECT_NEAR(d.spokes.first().p1().x(), 30, 1e-9);
    EXPECT_NEAR(d.spokes.first().p1().y(), 20, 1e-9);
    EXPECT_NEAR(d.opacities.at(0), 0.8, 1e-12);
    // Opacity falls by a factor of 0.9 per spoke, from 0.8 at the first to about 0.25 at the
    // twelfth.
    EXPECT_NEAR(d.opacities.at(11), 0.8 * std::pow(0.9, 11), 1e-12);
    EXPECT_TRUE(d.barRect.isEmpty());

    spinner.setProgressBarStyle(ProgressSpinner::PieProgressBar);
    d = spinner.drawing();
    EXPECT_NEAR(d.innerRadius, 40 / 3.0, 1e-9);
    // 40 - 20 / 7 is the outer diameter, about 37.14. The pie bar is half as wide, about 18.57;
    // the arc bar further down takes two fifths, about 14.86.
    const double q = (40 - 20.0 / 7) / 4;
    EXPECT_NEAR(d.barRect.width(), 2 * q, 1e-9);

    spinner.setProgressBarStyle(ProgressSpinner::ArcProgressBar);
    d = spinner.drawing();
    EXPECT_NEAR(d.barRect.width(), 2 * (40 - 20.0 / 7) / 5, 1e-9);
}

TEST(ProgressSpinner, SpanTable)
{
    // A full circle is 5760 units and positive progress runs clockwise, hence the minus sign: 25%
    // gives -0.25 * 5760 = -1440. Values beyond 100 in either direction are cut to one full turn,
    // negative ones run counterclockwise, and 33.3% gives -1918.08, which becomes -1918.
    const struct
    {
        double percent;
        int span;
    } cases[] = {{25, -1440}, {150, -5760}, {100, -5760}, {-150, 5760}, {-50, 2880}, {0, 0}, {33.3, -1918}};
    ProgressSpinner spinner;
    spinner.resize(40, 40);
    for (const auto &c : cases) {
        spinner.setProgressPercent(c.percent);
        EXPECT_EQ(spinner.drawing().spanAngle, c.span) << c.percent;
    }
}

TEST(ProgressSpinner, BrightestSpokeMovesClockwiseEachFrame)
{
    ProgressSpinner spinner;
    spinner.resize(40, 40);
    spinner.onNextFrame();
    const QLineF spoke = spinner.drawing().spokes.first();
    // phi = -pi/6 - 1/50: below the 3 o'clock line in screen coordinates.
    const double phi = -3.14159265358979 / 6 - 0.02;
    // The sine is subtracted because y grows downwards on screen. With phi about -0.544 the outer
    // end lies near (35.9, 29.6), so the spoke has turned clockwise from 3 o'clock.
    EXPECT_NEAR(spoke.p2().x(), 20 + (20 - 20.0 / 14) * std::cos(phi), 1e-9);
    EXPECT_NEAR(spoke.p2().y(), 20 - (20 - 20.0 / 14) * std::sin(phi), 1e-9);
    EXPECT_GT(spoke.p2().y(), 20);
}

// The frame timers run only while their widget is visible; shown again, the animation
// stands where it would have been had it kept counting.
template<typename Indicator>
void expectPausedWhileHidden()
{
    QWidget window;
    auto *indicator = new Indicator(&window);
    EXPECT_FALSE(indicator->frameTimer()->isActive());
    window.show();
    EXPECT_TRUE(indicator->frameTimer()->isActive());
    window.hide();
    EXPECT_FALSE(indicator->frameTimer()->isActive());
    // Read after hiding, so that it is the count at which the animation paused.
    const int frames = indicator->frameCounter();
    QElapsedTimer hidden;
    hidden.start();
    QTest::qWait(4 * Indicator::frameIntervalMs);
    // Taken before the window is shown again, this confirms that the wait really covered four
    // intervals, which the lower bound below relies on.
    const qint64 elapsed = hidden.elapsed();
    window.show();
    EXPECT_TRUE(indicator->frameTimer()->isActive());
    EXPECT_GE(indicator->frameCounter(), frames + int(4 * Indicator::frameIntervalMs / Indicator::frameIntervalMs));
    // The upper bound reads the clock anew, after show(), so time spent in showing the window is
    // allowed for and a slow machine does not fail the test.
    EXPECT_LE(indicator->frameCounter(), frames + int(hidden.elapsed() / Indicator::frameIntervalMs));
    EXPECT_GE(elapsed, 4 * Indicator::frameIntervalMs);
    // Hiding the indicator itself pauses it too.
    indicator->hide();
    EXPECT_FALSE(indicator->frameTimer()->isActive());
}

TEST(ProgressSpinner, FrameTimerRunsOnlyWhileVisible)
{
    expectPausedWhileHidden<ProgressSpinner>();
}

TEST(TypingIndicator, FrameTimerRunsOnlyWhileVisible)
{
    expectPausedWhileHidden<TypingIndicator>();
}

TEST(TypingIndicator, DotsOfA60PixelIndicator)
{
    TypingIndicator indicator;
    indicator.resize(60, 20);
    EXPECT_EQ(indicator.frameTimer()->interval(), 20);
    EXPECT_TRUE(indicator.hasHeightForWidth());
    EXPECT_EQ(indicator.heightForWidth(60), 20);
    // A third of the width, rounded up: 61 / 3 = 20.33 becomes 21.
    EXPECT_EQ(indicator.heightForWidth(61), 21);
    const auto dots = indicator.dots(1.0);
    ASSERT_EQ(dots.size(), 3);
    // At ratio 1 the unit is (60 - 2) / 6 = 9.67, rounded to 10. The first centre is one pixel of
    // margin plus one unit, 11, and the others follow two units apart.
    EXPECT_DOUBLE_EQ(dots.at(0).centre.x(), 11);
    EXPECT_DOUBLE_EQ(dots.at(1).centre.x(), 31);
    EXPECT_DOUBLE_EQ(dots.at(2).centre.x(), 51);
    EXPECT_DOUBLE_EQ(dots.at(0).centre.y(), 10);
    for (int frame = 0; frame < 130; ++frame) {
        for (const auto &dot : indicator.dots(1.0)) {
            EXPECT_GE(dot.radius, 5 - 1e-9);
            // For this size the upper limit is 6.67 + 1.67, about 8.33. The small tolerance on
            // both limits absorbs floating-point error.
            EXPECT_LE(dot.radius, 20.0 / 3 + 10.0 / 6 + 1e-9);
        }
        indicator.onNextFrame();
    }
}

TEST(TypingIndicator, UnitFallsOnDevicePixels)
{
    TypingIndicator indicator;
    indicator.resize(60, 20);
    // Ratio 2: (120 - 2) / 6 = 19.67 -> 20 device pixels -> 10 logical.
    const auto dots = indicator.dots(2.0);
    // The margin is one device pixel, here half a logical one, so the first centre is 0.5 + 10 and
    // the last 0.5 + 5 * 10.
    EXPECT_DOUBLE_EQ(dots.at(0).centre.x(), 10.5);
    EXPECT_DOUBLE_EQ(dots.at(2).centre.x(), 50.5);
}

TEST(WavyProgressCircle, ZeroPercentIsOnePointAndAFullTrack)
{
    WavyProgressCircle circle;
    circle.resize(64, 64);
    const auto d = circle.drawing();
    ASSERT_EQ(d.wave.size(), 1);
    EXPECT_NEAR(d.wave.first().x(), 32, 1e-9);
    EXPECT_LT(d.wave.first().y(), 32);
    EXPECT_TRUE(d.hasTrack);
    // From 15 degrees past 12 o'clock clockwise to 15 degrees before it.
    EXPECT_EQ(d.trackStartAngle, 1440 - 240);
    // 240 units are 15 degrees, the gap kept on each side. The span is -5280, or 330 degrees
    // clockwise, which leaves 30 degrees open around 12 o'clock.
    EXPECT_EQ(d.trackSpanAngle, 240 - 5520);
    EXPECT_EQ(d.label, "0%");
    // 28 is the ring radius, 32 - 32 / 8. The font shrinks as the label grows: 0.8 of the radius
    // for two characters, 0.7 for three and 0.6 for four, cut to whole pixels (22, 19 and 16
    // here).
    EXPECT_EQ(d.labelPixelSize, static_cast<int>(0.8 * 28));
}

TEST(WavyProgressCircle, HalfAndNearlyFull)
{
    WavyProgressCircle circle;
    circle.resize(64, 64);
    circle.setProgressPercent(50);
    auto d = circle.drawing();
    EXPECT_NEAR(d.wave.last().x(), 32, 1e-9);
    EXPECT_GT(d.wave.last().y(), 32);
    for (const QPointF &p : d.wave)
        EXPECT_GE(p.x(), 32 - 1e-9);
    // Half a turn is 2880 units, plus the gap of 240 makes 3120. The track begins that far
    // clockwise from 12 o'clock and stops at 5520 as before, so 2400 units, or 150 degrees,
    // remain.
    EXPECT_EQ(d.trackStartAngle, 1440 - 3120);
    EXPECT_EQ(d.trackSpanAngle, 3120 - 5520);
    EXPECT_EQ(d.label, "50%");
    EXPECT_EQ(d.labelPixelSize, static_cast<int>(0.7 * 28));

    // 95% is 5472 units; with the gap that makes 5712, already past the track's end at 5520, so
    // nothing is left to draw.
    circle.setProgressPercent(95);
    EXPECT_FALSE(circle.drawing().hasTrack);
}

TEST(WavyProgressCircle, PercentIsBounded)
{
    WavyProgressCircle circle;
    circle.resize(64, 64);
    // NaN has its own row because it compares false with any bound, so a clamp can let it through.
    // The expected 0 also rules out a stored NaN, which would not equal itself.
    const struct
    {
        double given, stored;
    } cases[] = {{250, 100}, {-3, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {42.5, 42.5}};
    for (const auto &c : cases) {
        circle.setProgressPercent(c.given);
        EXPECT_EQ(circle.progressPercent(), c.stored);
    }
    // The loop ended on 42.5, so the percent is set again before the label is read.
    circle.setProgressPercent(250);
    EXPECT_EQ(circle.drawing().label, "100%");
    EXPECT_EQ(circle.drawing().labelPixelSize, static_cast<int>(0.6 * 28));
}

TEST(WavyProgressCircle, SmallRingHasNoLabel)
{
    WavyProgressCircle circle;
    circle.resize(14, 14); // r = 7 - 7/8 = 6.125
    EXPECT_FALSE(circle.drawing().label.isEmpty());
    circle.resize(13, 13); // r = 6.5 - 6.5/8 < 6
    EXPECT_TRUE(circle.drawing().label.isEmpty());
}

TEST(WavyProgressCircle, DisablingStopsTheWaveButFollowsThePercent)
{
    WavyProgressCircle circle;
    circle.resize(64, 64);
    // A QPointer turns null when the timer is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<QTimer> timer = circle.animationTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 20);
    circle.setAnimationEnabled(true);
    // Enabling what is already enabled must keep the running timer, not replace it.
    EXPECT_EQ(circle.animationTimer(), timer);
    circle.setAnimationEnabled(false);
    // No events are processed in between, so the timer has to be gone by the time the call
    // returns.
    EXPECT_TRUE(timer.isNull());
    circle.setProgressPercent(30);
    EXPECT_EQ(circle.drawing().label, "30%");
    circle.setAnimationEnabled(true);
    EXPECT_NE(circle.animationTimer(), nullptr);
}
