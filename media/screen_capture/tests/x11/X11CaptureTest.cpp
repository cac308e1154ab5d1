/*
 * Runs the X11 capture classes against a real server and compares what they deliver with windows
 * of known content. TestWindows draws the pattern on its own connection, a grabber, capturer or
 * frame producer captures it, and Shots or a signal spy collects the results while the event loop
 * runs. The tests cover offsets and cursor positions, covered, resized, unmapped and destroyed
 * windows, and rectangles that leave the root. The path without shared memory needs a server of
 * its own, so it runs in a child process started from the last test.
 */
#include "ScreenCaptureFrameProducer.h"
#include "impl/MultimediaScreenCapturer.h"
#include "impl/ScreenGrabber.h"
#include "impl/X11Grabber.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/XvfbServer.h"

#include "TestWindows.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace screen_capture_impl;

namespace {

// Away from the root's origin and wider than high, so that a lost offset or swapped sides show up
// in the comparison.
const QRect PatternRect(200, 150, 120, 80);

// Compares the pattern of a window of `size` with the image's pixels from `offset`,
// over the part of the window the image holds; the first mismatch as text.
QString patternMismatch(const QImage &image, const QPoint &offset, const QSize &size, const QRect &window)
{
    // Here x and y count from the corner of the compared part: the offset leads to the image
    // pixel, window.x() and window.y() to the pattern pixel.
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const QPoint at = offset + QPoint(x, y);
            // Skipped pixels count as matching, so even a null image gives an empty result. The
            // image's size has to be checked separately.
            if (!image.rect().contains(at))
                continue;
            // The pattern's colours have full alpha, so a pixel with the right colour but a lower
            // alpha is a mismatch too.
            if (image.pixel(at) != TestWindows::patternAt(x + window.x(), y + window.y(), size))
                return QStringLiteral("pixel %1,%2: %3").arg(x).arg(y).arg(image.pixel(at), 8, 16);
        }
    return {};
}

QString patternMismatch(const QImage &image, const QPoint &offset, const QSize &size)
{
    return patternMismatch(image, offset, size, QRect(QPoint(0, 0), size));
}

// Collects a generator's screenshots.
struct Shots
{
    explicit Shots(ScreenshotGeneratorBase *generator)
        : spy(generator, &ScreenshotGeneratorBase::screenshotReady)
    {
    }
    // Needs at least one screenshot in the spy.
    Screenshot last() const { return spy.last().at(0).value<Screenshot>(); }
    bool waitFor(int count)
    {
        // Counts from now: with 3 screenshots already there, waitFor(1) waits for the fourth.
        const qsizetype target = spy.size() + count;
        return testkit::waitUntil([&] { return spy.size() >= target; });
    }
    // Waits for a screenshot that passes the check; false when none comes.
    template<typename Check>
    bool waitUntil(Check check)
    {
        // Looks only at the newest screenshot, and one that is already there may pass without any
        // new frame.
        return testkit::waitUntil([&] { return !spy.isEmpty() && check(last()); }, 20000);
    }
    QSignalSpy spy;
};

} // namespace

TEST(X11Capture, SharedMemoryIsUsed)
{
    X11Grabber grabber;
    ASSERT_TRUE(X11Grabber::isAvailable());
    const QImage image = grabber.grabRoot(QRect(0, 0, 16, 16));
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(grabber.usesSharedMemory());
}

TEST(X11Capture, ScreenWindowAndRectangleShowThePatternAtTheirOffsets)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId window = windows.create(PatternRect, "pattern");
    // At 207,159 on the root. The screen capture must report just that, the window capture 7,9, as
    // cursor positions are relative to the captured area.
    const QPoint pointer = PatternRect.topLeft() + QPoint(7, 9);
    windows.warpPointer(pointer);

    QScreen *screen = QGuiApplication::primaryScreen();
    MultimediaScreenCapturer screenCapturer(ScreenCaptureTarget(screen), nullptr);
    Shots screenShots(&screenCapturer);
    screenCapturer.start();
    // Early frames may lack the pattern, so this waits for a matching one instead of judging the
    // first.
    ASSERT_TRUE(screenShots.waitUntil([&](const Screenshot &shot) {
        return patternMismatch(shot.image, PatternRect.topLeft(), PatternRect.size()).isEmpty();
    })) << qPrintable(patternMismatch(screenShots.last().image, PatternRect.topLeft(), PatternRect.size()));
    Screenshot shot = screenShots.last();
    EXPECT_EQ(shot.image.size(), screen->geometry().size());
    EXPECT_EQ(shot.topLeft, QPoint(0, 0));
    EXPECT_EQ(shot.cursorPos, pointer);
    screenCapturer.stop();

    MultimediaScreenCapturer windowCapturer(ScreenCaptureTarget(static_cast<unsigned long long>(window)), nullptr);
    Shots windowShots(&windowCapturer);
    windowCapturer.start();
    ASSERT_TRUE(windowShots.waitUntil(
        [&](const Screenshot &s) { return patternMismatch(s.image, {}, PatternRect.size()).isEmpty(); }))
        << qPrintable(patternMismatch(windowShots.last().image, {}, PatternRect.size()));
    shot = windowShots.last();
    EXPECT_EQ(shot.image.size(), PatternRect.size());
    EXPECT_EQ(shot.topLeft, PatternRect.topLeft());
    EXPECT_EQ(shot.cursorPos, QPoint(7, 9));

    // Covered by another window, the window is still captured whole.
    windows.createSolid(PatternRect.adjusted(20, 10, 40, 30), qRgb(10, 200, 30), "cover");
    windows.warpPointer(QPoint(5, 6)); // outside: relative position negative
    // The cursor position marks a fresh frame: the pointer moved only after the cover was there,
    // so a screenshot with -195,-144 cannot date from before it. The pattern alone would also
    // match an old frame.
    EXPECT_TRUE(windowShots.waitUntil([&](const Screenshot &s) {
        return s.cursorPos == QPoint(5, 6) - PatternRect.topLeft()
               && patternMismatch(s.image, {}, PatternRect.size()).isEmpty();
    })) << qPrintable(patternMismatch(windowShots.last().image, {}, PatternRect.size()));
    windowCapturer.stop();

    // A rectangle inside the window: the pattern from that offset.
    const QRect rect(PatternRect.x() + 10, PatternRect.y() + 20, 50, 40);
    ScreenGrabber grabber(ScreenCaptureTarget(rect.translated(0, 0)), nullptr);
    Shots rectShots(&grabber);
    grabber.start();
    ASSERT_TRUE(rectShots.waitFor(1));
    shot = rectShots.last();
    EXPECT_EQ(shot.image.size(), rect.size());
    EXPECT_EQ(shot.topLeft, rect.topLeft());
    EXPECT_EQ(shot.cursorPos, QPoint(5, 6) - rect.topLeft());
    // The cover starts at x + 20, y + 10 of the window: compare the part left of it.
    EXPECT_EQ(patternMismatch(shot.image, {}, PatternRect.size(), QRect(10, 20, 10, 40)), QString());
    EXPECT_EQ(shot.image.pixel(15, 5), qRgb(10, 200, 30));
}

TEST(X11Capture, RectangleBeyondTheRootIsPaddedWithBlack)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const QSize root = QGuiApplication::primaryScreen()->geometry().size();
    const QRect corner(root.width() - 60, root.height() - 40, 60, 40);
    windows.create(corner, "corner");
    // Begins 20 columns and 10 rows before the end of the root, so of the 50 x 20 pixels only the
    // upper left 20 x 10 exist.
    ScreenGrabber grabber(ScreenCaptureTarget(QRect(corner.x() + 40, corner.y() + 30, 50, 20)), nullptr);
    Shots shots(&grabber);
    grabber.start();
    ASSERT_TRUE(shots.waitFor(1));
    const QImage image = shots.last().image;
    ASSERT_EQ(image.size(), QSize(50, 20));
    EXPECT_EQ(image.pixel(0, 0), TestWindows::patternAt(40, 30, corner.size()));
    // The last pixel on the root, a yellow one of the pattern's border; its neighbours to the
    // right and below must be black.
    EXPECT_EQ(image.pixel(19, 9), TestWindows::patternAt(59, 39, corner.size()));
    EXPECT_EQ(image.pixel(20, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(49, 19), qRgb(0, 0, 0));
}

TEST(X11Capture, ResizedWindowGivesFramesOfItsNewSize)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId window = windows.create(PatternRect, "resized");
    MultimediaScreenCapturer capturer(ScreenCaptureTarget(static_cast<unsigned long long>(window)), nullptr);
    Shots shots(&capturer);
    capturer.start();
    // Makes sure that capturing runs at the old size before the first change.
    ASSERT_TRUE(shots.waitUntil([&](const Screenshot &s) { return !s.image.isNull(); }));

    struct Case
    {
        const char *name;
        QSize size;
    };
    const Case cases[] = {{"shrunk", {80, 50}}, {"grown", {160, 120}}, {"wider, lower", {200, 40}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        windows.resize(window, c.size);
        // Taken after the resize, but frames recorded from here on may still have the old size
        // until the change is noticed.
        const qsizetype from = shots.spy.size();
        // The size alone is not enough, as a frame could have the new size and still show old
        // content.
        ASSERT_TRUE(shots.waitUntil([&](const Screenshot &s) {
            return s.image.size() == c.size && patternMismatch(s.image, {}, c.size).isEmpty();
        })) << qPrintable(patternMismatch(shots.last().image, {}, c.size));
        // Every frame after the first one of the new size has that size, cropped or padded.
        bool seenNewSize = false;
        for (qsizetype i = from; i < shots.spy.size(); ++i) {
            const QSize size = shots.spy.at(i).at(0).value<Screenshot>().image.size();
            // Old sizes are allowed only before the first new one: 120 x 80, 80 x 50, 80 x 50
            // passes, while 80 x 50 followed by 120 x 80 fails.
            if (size == c.size)
                seenNewSize = true;
            else
                EXPECT_FALSE(seenNewSize) << "frame " << i;
        }
    }
}

TEST(X11Capture, ProducerEndsWithErrorFiveWhenTheWindowIsDestroyed)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId window = windows.create(PatternRect, "doomed");
    std::unique_ptr<ScreenCaptureFrameProducer> producer(ScreenCaptureFrameProducer::createImpl(nullptr));
    QSignalSpy frames(producer.get(), &ScreenCaptureFrameProducer::screenCaptureFrameReady);
    QSignalSpy states(producer.get(), &ScreenCaptureFrameProducer::stateChanged);
    producer->setScreenCaptureTarget(ScreenCaptureTarget(static_cast<unsigned long long>(window)));
    producer->start();
    // A second frame shows that the producer keeps running and does not stop after one.
    ASSERT_TRUE(testkit::waitUntil([&] { return frames.size() >= 2; }));
    const auto frame = frames.last().at(0).value<ScreenCaptureFrame>();
    EXPECT_EQ(frame.captureRect, PatternRect);

    // Created before the window goes, so that the message cannot be missed.
    testkit::LogCapture log;
    windows.destroy(window);
    ASSERT_TRUE(testkit::waitUntil([&] { return producer->state() == ScreenCaptureFrameProducer::Stopped; }));
    EXPECT_TRUE(log.contains("Error: 5 (Window is not valid anymore)"));
    EXPECT_EQ(states.last().at(0).value<ScreenCaptureFrameProducer::State>(), ScreenCaptureFrameProducer::Stopped);

    // Starting again on the gone window: the same error at once, and no timer.
    log.clear();
    states.clear();
    // Emptied so that the last check counts only frames of the second start.
    frames.clear();
    producer->start();
    // Checked without running the event loop in between, so the error has to come from within
    // start(). The wait afterwards shows that nothing was left running to deliver frames.
    EXPECT_TRUE(log.contains("Error: 5 (Window is not valid anymore)"));
    EXPECT_EQ(producer->state(), ScreenCaptureFrameProducer::Stopped);
    testkit::processEventsFor(200);
    EXPECT_TRUE(frames.isEmpty());
}

TEST(X11Capture, FailingCaptureOfAValidWindowIsRetriedAfter200Ms)
{
    // Declared first, so it is destroyed last and outlives the capturer. Only advance() brings the
    // retry closer; the event loop waits below do not.
    testkit::ManualGreenTimerClock clock;
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId window = windows.create(PatternRect, "flaky");
    MultimediaScreenCapturer capturer(ScreenCaptureTarget(static_cast<unsigned long long>(window)), nullptr);
    Shots shots(&capturer);
    QSignalSpy errors(&capturer, &ScreenshotGeneratorBase::errorOccured);
    capturer.start();
    ASSERT_TRUE(shots.waitUntil([&](const Screenshot &s) { return !s.image.isNull(); }));

    // Unmapped, the window cannot be grabbed, but it still exists: no error reaches the
    // owner, the last frame is repeated, and the capture is restarted after 200 ms.
    windows.unmap(window);
    testkit::processEventsFor(300);
    // Mapped again before the retry is due, so the restart will find a window it can grab.
    windows.map(window);
    // Copies of an image share their cache key and a new grab gets another, so an unchanged key
    // means that the last frame is being repeated.
    const qint64 stale = shots.last().image.cacheKey();
    testkit::processEventsFor(300);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(capturer.state(), ScreenshotGeneratorBase::Running);
    EXPECT_EQ(shots.last().image.cacheKey(), stale);

    // 150 ms is still short of the delay; the further 50 below complete the 200 ms and bring a new
    // image.
    clock.advance(150);
    testkit::processEventsFor(200);
    EXPECT_EQ(shots.last().image.cacheKey(), stale);

    clock.advance(50);
    EXPECT_TRUE(shots.waitUntil([&](const Screenshot &s) { return s.image.cacheKey() != stale; }));
    EXPECT_TRUE(errors.isEmpty());
}

// Run by WithoutSharedMemoryFallsBackToGetImage in a child process, whose private display
// is a second server without MIT-SHM: grabs still work, through XGetImage, with a single
// warning; the second server going away first ends nothing.
TEST(X11CaptureNoShmChild, GrabsThroughGetImage)
{
    // Without the variable this is an ordinary run of all tests, where the test has nothing to do.
    if (qEnvironmentVariableIsEmpty("OMBRIX_CAPTURE_NO_SHM_CHILD"))
        GTEST_SKIP() << "runs as a child of WithoutSharedMemoryFallsBackToGetImage";
    testkit::XvfbServer plain;
    ASSERT_TRUE(plain.start(QStringLiteral("320x240x24"), {QStringLiteral("-extension"), QStringLiteral("MIT-SHM")}))
        << qPrintable(plain.errorString());
    // In place before the first grabber, so that it sees the warning whenever it is given.
    testkit::LogCapture log;
    X11Grabber first;
    X11Grabber second;
    const QImage a = first.grabRoot(QRect(0, 0, 32, 16));
    // On the 320 x 240 root only 20 columns and 10 rows of this exist, so 39,19 lies in the
    // padding.
    const QImage b = second.grabRoot(QRect(300, 230, 40, 20)); // half beyond the root
    EXPECT_EQ(a.size(), QSize(32, 16));
    EXPECT_EQ(b.size(), QSize(40, 20));
    EXPECT_FALSE(first.usesSharedMemory());
    EXPECT_EQ(b.pixel(39, 19), qRgb(0, 0, 0));
    // Two grabbers have grabbed by now, so a single message shows that the warning is not repeated
    // for each of them.
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    EXPECT_TRUE(log.anyContains(QStringLiteral("without MIT-SHM")));
}

TEST(X11Capture, WithoutSharedMemoryFallsBackToGetImage)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This makes the child really run its test: a skipped one also ends with exit code 0.
    env.insert("OMBRIX_CAPTURE_NO_SHM_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=X11CaptureNoShmChild.GrabsThroughGetImage")});
    // Also false when the child could not be started. A crash shows in the exit status, a failed
    // check in the exit code.
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
