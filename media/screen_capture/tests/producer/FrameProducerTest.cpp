/*
 * Tests the path from a screenshot generator through the frame producer to the emitted frames.
 * Most producer tests use ProducerFixture, whose factory hands the producer a FakeGenerator; the
 * test shoots images by hand and reads the results from signal spies, with no event loop involved.
 * The remaining tests run the real ScreenGrabber and MultimediaScreenCapturer against the primary
 * screen, so they wait in the event loop and need a running QGuiApplication.
 */
#include "ScreenCaptureFrameProducer.h"
#include "impl/ScreenFrameProducerImpl.h"
#include "impl/ScreenGrabber.h"
#include "impl/MultimediaScreenCapturer.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace screen_capture_impl;

namespace {

// A generator the test drives by hand; it keeps the generator contract.
class FakeGenerator : public ScreenshotGeneratorBase
{
public:
    // The counter is shared with the fixture and goes down again in the destructor, which lets a
    // test see when the producer has deleted a generator. It must outlive the generator.
    explicit FakeGenerator(const ScreenCaptureTarget &target, int *instances)
        : ScreenshotGeneratorBase(target, nullptr)
        , m_instances(instances)
    {
        ++*m_instances;
    }
    ~FakeGenerator() override { --*m_instances; }

    // Changes state within the call, so a test can check the producer on the next line.
    void start() override { setState(Running); }
    void pause() override
    {
        // Pausing a generator that is not running leaves its state alone.
        if (state() == Running)
            setState(Paused);
    }
    void stop() override { setState(Stopped); }

    // Emits whatever the state; the producer drops what arrives while not Running.
    void shoot(const QImage &image, QPoint topLeft = {}, QPoint cursor = {}, int dpi = 96)
    {
        emit screenshotReady(Screenshot(image, topLeft, cursor, dpi));
    }
    // Reports an error without stopping; a test calls end() for a generator that stops of its own
    // accord.
    void fail(int code, const QString &message) { emit errorOccured(code, message); }
    void end() { setState(Stopped); }

private:
    int *m_instances;
};

// The size is in physical pixels. The ratio changes no pixel, only the logical size derived from
// it.
QImage imageOf(QSize size, double ratio = 1.0)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The order of the members matters: the counters come before the producer, because its factory
// writes them and a generator's destructor still does so on the way out, and the spies come after
// the producer they connect to.
struct ProducerFixture
{
    ProducerFixture()
        : producer(
            [this](const ScreenCaptureTarget &target) -> ScreenshotGeneratorBase * {
                // Counts each request to the factory, also those answered with null or a real
                // grabber, while instances and last follow only the fakes.
                ++created;
                if (target.type() == ScreenCaptureTarget::Null)
                    return nullptr;
                // Desktop rectangles get a real grabber: the producer treats it apart.
                if (target.type() == ScreenCaptureTarget::DesktopSubRect)
                    return new ScreenGrabber(target, nullptr);
                // Not owned here: the pointer is good until the producer replaces or drops the
                // generator.
                last = new FakeGenerator(target, &instances);
                return last;
            },
            nullptr)
        , states(&producer, &ScreenCaptureFrameProducer::stateChanged)
        , frames(&producer, &ScreenCaptureFrameProducer::screenCaptureFrameReady)
    {
    }

    QList<quint32> frameNumbers() const
    {
        QList<quint32> numbers;
        for (const QList<QVariant> &args : frames)
            numbers.append(args.at(0).value<ScreenCaptureFrame>().frameNumber);
        return numbers;
    }

    // The states emitted since the spy was last cleared, in order.
    QList<ScreenCaptureFrameProducer::State> stateList() const
    {
        QList<ScreenCaptureFrameProducer::State> list;
        for (const QList<QVariant> &args : states)
            list.append(args.at(0).value<ScreenCaptureFrameProducer::State>());
        return list;
    }

    int created = 0;
    int instances = 0;
    FakeGenerator *last = nullptr;
    ScreenFrameProducerImpl producer;
    QSignalSpy states;
    QSignalSpy frames;
};

} // namespace

TEST(ScreenCaptureFrame, LogicalRectangleFromTheImageRatio)
{
    struct Case
    {
        QSize physical;
        double ratio;
        QSize logical;
    };
    // 2561 / 2 = 1280.5 becomes 1281 and 5 / 2 = 2.5 becomes 3, where rounding halves to even
    // would give 2. 200 / 1.5 = 133.3 goes down to 133, and 1 / 4 = 0.25 leaves an empty size.
    const Case cases[] = {
        {{2561, 1441}, 2.0, {1281, 721}}, // halves round away from zero
        {{1920, 1080}, 1.0, {1920, 1080}},
        {{3, 5}, 2.0, {2, 3}},
        {{300, 200}, 1.5, {200, 133}},
        {{1, 1}, 4.0, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.physical.width() << "x" << c.physical.height() << "@" << c.ratio);
        // A new producer for each case, so that exactly one frame is expected below.
        ProducerFixture f;
        f.producer.setScreenCaptureTarget(ScreenCaptureTarget(42ULL));
        f.producer.start();
        const QImage image = imageOf(c.physical, c.ratio);
        f.last->shoot(image, QPoint(-10, 20), QPoint(3, 4), 144);
        ASSERT_EQ(f.frames.size(), 1);
        const auto frame = f.frames.at(0).at(0).value<ScreenCaptureFrame>();
        // The position is already logical and passes through unscaled; only the size is divided by
        // the ratio.
        EXPECT_EQ(frame.captureRect, QRect(QPoint(-10, 20), c.logical));
        EXPECT_EQ(frame.cursorPos, QPoint(3, 4));
        EXPECT_EQ(frame.dpi, 144);
        EXPECT_EQ(frame.image.cacheKey(), image.cacheKey()); // no pixel copy
    }
    const ScreenCaptureFrame empty;
    EXPECT_EQ(empty.frameNumber, 0u);
    EXPECT_EQ(empty.dpi, 96);
    EXPECT_TRUE(empty.captureRect.isNull());
}

TEST(ScreenFrameProducer, NumbersFramesRestartingAfterStopAndSkipsPausedOnes)
{
    ProducerFixture f;
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(42ULL));
    f.last->shoot(imageOf({4, 4})); // not started: dropped
    f.producer.start();
    EXPECT_TRUE(f.producer.isRunning());
    f.last->shoot(imageOf({4, 4}));
    f.last->shoot(imageOf({4, 4}));
    f.producer.pause();
    EXPECT_TRUE(f.producer.isPaused());
    f.last->shoot(imageOf({4, 4}));
    f.producer.start();
    f.last->shoot(imageOf({4, 4}));
    f.producer.stop();
    f.producer.start();
    f.last->shoot(imageOf({4, 4}));
    f.last->shoot(imageOf({4, 4}));
    // The first two shots while running are 1 and 2. The one taken during the pause uses up no
    // number, so the next is 3, and stop() followed by start() begins again at 1.
    EXPECT_EQ(f.frameNumbers(), (QList<quint32>{1, 2, 3, 1, 2}));
    using S = ScreenCaptureFrameProducer;
    EXPECT_EQ(f.stateList(), (QList<S::State>{S::Running, S::Paused, S::Running, S::Stopped, S::Running}));
}

TEST(ScreenFrameProducer, TargetChanges)
{
    ProducerFixture f;
    const ScreenCaptureTarget window(42ULL);
    f.producer.setScreenCaptureTarget(window);
    // The type is a plain number here: 2 for a window, and in the tests below 1 for a rectangle
    // and 0 for no target.
    EXPECT_EQ(f.producer.currentCaptureTargetType(), 2);
    f.producer.start();
    // Forgets the Running from start(), so that what follows shows only the effect of the target
    // change.
    f.states.clear();

    // The same target again: nothing is recreated, nothing emitted.
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(42ULL));
    EXPECT_EQ(f.created, 1);
    EXPECT_TRUE(f.states.isEmpty());
    EXPECT_TRUE(f.producer.isRunning());

    // Window to screen while running: Stopped once, and no frames until start().
    f.last->shoot(imageOf({2, 2}));
    // Kept for its address alone; the producer has deleted the object by the time the two are
    // compared.
    FakeGenerator *old = f.last;
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_EQ(f.created, 2);
    EXPECT_NE(f.last, old);
    EXPECT_EQ(f.instances, 1); // the old generator is gone
    EXPECT_EQ(f.stateList(), (QList<ScreenCaptureFrameProducer::State>{ScreenCaptureFrameProducer::Stopped}));
    EXPECT_EQ(f.producer.state(), ScreenCaptureFrameProducer::Stopped);
    // The new generator has not been started, so this shot is dropped and the count stays at the
    // one frame sent before the change.
    f.last->shoot(imageOf({2, 2}));
    EXPECT_EQ(f.frames.size(), 1);
    // Numbering is not reset by a target change.
    f.producer.start();
    f.last->shoot(imageOf({2, 2}));
    EXPECT_EQ(f.frameNumbers(), (QList<quint32>{1, 2}));

    // A stopped generator is replaced without a signal.
    f.producer.stop();
    f.states.clear();
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(43ULL));
    EXPECT_TRUE(f.states.isEmpty());

    // Null: no generator, Stopped, and start() only complains.
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget());
    EXPECT_EQ(f.instances, 0);
    EXPECT_EQ(f.producer.currentCaptureTargetType(), 0);
    testkit::LogCapture log;
    f.producer.start();
    EXPECT_TRUE(log.contains("ScreenFrameProducer is not configured"));
    EXPECT_EQ(f.producer.state(), ScreenCaptureFrameProducer::Stopped);
}

TEST(ScreenFrameProducer, GeneratorErrorsAreLoggedAndItsStopForwarded)
{
    ProducerFixture f;
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(42ULL));
    f.producer.start();
    testkit::LogCapture log;
    f.last->fail(5, "Window is not valid anymore");
    // The error alone does not stop the producer; the generator's own change to Stopped does, once
    // it is passed on.
    EXPECT_TRUE(log.contains("Error: 5 (Window is not valid anymore)"));
    EXPECT_TRUE(f.producer.isRunning());
    f.last->end();
    EXPECT_EQ(f.stateList().last(), ScreenCaptureFrameProducer::Stopped);
}

TEST(ScreenFrameProducer, MovingARegionKeepsRunningAndNumbering)
{
    ProducerFixture f;
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(QRect(0, 0, 100, 80)));
    EXPECT_EQ(f.producer.currentCaptureTargetType(), 1);
    f.producer.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return f.frames.size() >= 2; }));
    f.states.clear();
    // A rectangle replaced by another goes to the existing grabber: the factory is not asked again
    // and no state is emitted.
    f.producer.setScreenCaptureTarget(ScreenCaptureTarget(QRect(30, 40, 50, 60)));
    EXPECT_EQ(f.created, 1);
    EXPECT_TRUE(f.states.isEmpty());
    EXPECT_TRUE(f.producer.isRunning());
    const qsizetype before = f.frames.size();
    // Counting on from the frames already there makes sure that the one examined was delivered
    // after the move.
    ASSERT_TRUE(testkit::waitUntil([&] { return f.frames.size() >= before + 2; }));
    const auto frame = f.frames.last().at(0).value<ScreenCaptureFrame>();
    EXPECT_EQ(frame.captureRect, QRect(30, 40, 50, 60));
    // Expects exactly 1 to N for N frames, so a gap, a repeat or a restart caused by the move
    // would show.
    QList<quint32> expected;
    for (quint32 i = 1; i <= quint32(f.frames.size()); ++i)
        expected.append(i);
    EXPECT_EQ(f.frameNumbers(), expected);
}

TEST(ScreenFrameProducer, AboutTwentyFramesPerSecond)
{
    // Made by the public factory function, so the producer works with its own generators instead
    // of the fixture's.
    std::unique_ptr<ScreenCaptureFrameProducer> producer(ScreenCaptureFrameProducer::createImpl(nullptr));
    QSignalSpy frames(producer.get(), &ScreenCaptureFrameProducer::screenCaptureFrameReady);
    producer->setScreenCaptureTarget(ScreenCaptureTarget(QRect(0, 0, 64, 48)));
    producer->start();
    QElapsedTimer clock;
    clock.start();
    testkit::processEventsFor(1000);
    const qint64 elapsed = clock.elapsed();
    producer->stop();
    // One frame per 50 ms at most; a loaded machine may deliver fewer.
    EXPECT_LE(frames.size(), elapsed / 45 + 1);
    EXPECT_GE(frames.size(), 5);
}

TEST(ScreenGrabber, InvalidRectangleEndsWithError)
{
    // With a width of 0 there is nothing to grab. The error is awaited in the event loop, and it
    // must leave the grabber stopped without a single shot.
    ScreenGrabber grabber(ScreenCaptureTarget(QRect(10, 10, 0, 5)), nullptr);
    QSignalSpy errors(&grabber, &ScreenshotGeneratorBase::errorOccured);
    QSignalSpy shots(&grabber, &ScreenshotGeneratorBase::screenshotReady);
    grabber.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.at(0).at(0).toInt(), 1);
    EXPECT_EQ(errors.at(0).at(1).toString(), "Invalid screen rect to grab");
    EXPECT_EQ(grabber.state(), ScreenshotGeneratorBase::Stopped);
    EXPECT_TRUE(shots.isEmpty());
}

TEST(ScreenGrabber, PauseAndResume)
{
    ScreenGrabber grabber(ScreenCaptureTarget(QRect(0, 0, 20, 10)), nullptr);
    QSignalSpy shots(&grabber, &ScreenshotGeneratorBase::screenshotReady);
    QSignalSpy states(&grabber, &ScreenshotGeneratorBase::stateChanged);
    grabber.start();
    grabber.start(); // already running: no second state change
    ASSERT_TRUE(testkit::waitUntil([&] { return !shots.isEmpty(); }));
    grabber.pause();
    // Cleared after pause(), so that any shot counted from here on was sent while paused. The 200
    // ms cover several frame intervals.
    shots.clear();
    testkit::processEventsFor(200);
    EXPECT_TRUE(shots.isEmpty());
    grabber.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !shots.isEmpty(); }));
    const auto shot = shots.last().at(0).value<Screenshot>();
    EXPECT_EQ(shot.topLeft, QPoint(0, 0));
    // The target is in logical units, the image in physical pixels: at a ratio of 2, 20x10 gives
    // 40x20.
    EXPECT_EQ(shot.image.size(), QSize(20, 10) * QGuiApplication::primaryScreen()->devicePixelRatio());
    using G = ScreenshotGeneratorBase;
    QList<G::State> list;
    for (const auto &args : states)
        list.append(args.at(0).value<G::State>());
    EXPECT_EQ(list, (QList<G::State>{G::Running, G::Paused, G::Running}));
}

TEST(MultimediaScreenCapturer, FitsFramesToTheExpectedSize)
{
    QImage frame(4, 3, QImage::Format_ARGB32_Premultiplied);
    // Each pixel encodes its own position, so a shifted or scaled copy is noticed. The constant
    // blue of 200 tells even the pixel at (0, 0) from black padding.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            frame.setPixel(x, y, qRgb(10 * x, 10 * y, 200));
    struct Case
    {
        const char *name;
        QSize size;
    };
    // The last case pads the width and crops the height in one call.
    const Case cases[] = {{"same", {4, 3}}, {"cropped", {2, 2}}, {"padded", {6, 5}}, {"wider, lower", {6, 2}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage fitted = MultimediaScreenCapturer::fitToSize(frame, c.size);
        ASSERT_EQ(fitted.size(), c.size);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                // The frame stays at the top left, unscaled: in the 6x5 result (3, 2) is still a
                // frame pixel, while (4, 0) and (0, 3) are opaque black.
                const QRgb expected = x < 4 && y < 3 ? qRgb(10 * x, 10 * y, 200) : qRgb(0, 0, 0);
                ASSERT_EQ(fitted.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(MultimediaScreenCapturer, ScreenFramesAtTheScreenSizeAndOtherKindsRefused)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    MultimediaScreenCapturer capturer(ScreenCaptureTarget(screen), nullptr);
    QSignalSpy shots(&capturer, &ScreenshotGeneratorBase::screenshotReady);
    capturer.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return shots.size() >= 3; }));
    const auto shot = shots.last().at(0).value<Screenshot>();
    // A screen of 1920x1080 logical units at a ratio of 2 has to give 3840x2160 pixels, while
    // topLeft stays logical.
    EXPECT_EQ(shot.image.size(), screen->geometry().size() * screen->devicePixelRatio());
    EXPECT_EQ(shot.topLeft, screen->geometry().topLeft());
    EXPECT_EQ(shot.dpi, int(screen->logicalDotsPerInchY()));
    capturer.pause();
    EXPECT_EQ(capturer.state(), ScreenshotGeneratorBase::Paused);
    shots.clear();
    testkit::processEventsFor(200);
    EXPECT_TRUE(shots.isEmpty());
    capturer.stop();
    EXPECT_EQ(capturer.state(), ScreenshotGeneratorBase::Stopped);

    // Must be in place before the next capturer is built, because the complaint about the target
    // type comes from its constructor.
    testkit::LogCapture log;
    MultimediaScreenCapturer wrong(ScreenCaptureTarget(QRect(0, 0, 5, 5)), nullptr);
    EXPECT_TRUE(log.containsSubstring("Bad capture target type: DesktopSubRect"));
    EXPECT_EQ(ScreenshotGeneratorBase::createForCaptureTarget(ScreenCaptureTarget(), nullptr), nullptr);
}
