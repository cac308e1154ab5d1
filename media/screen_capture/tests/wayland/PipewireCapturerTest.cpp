/*
 * Drives PipeWire capturers against a scripted portal and a live video source node, checking what
 * they emit and when the stream behind them runs. A test selects a target with selectLinked(),
 * connects a CapturerSpy before start(), then scripts `source` or `portal` and spins the event
 * loop until the effect shows. Capturers on one target share its worker, whose count of running
 * capturers decides whether the stream is active. Failures to start are reported inside start()
 * itself, so a spy connected later would miss them.
 */
#include "WaylandTargetFixture.h"

#include "ScreenCaptureFrame.h"
#include "ScreenCaptureFrameProducer.h"
#include "impl/PipewireScreenCapturer.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using namespace screen_capture_impl;
using Layout = testkit::PipeWireVideoSource::Layout;

namespace {

// What one capturer emitted.
struct CapturerSpy
{
    // The lambdas hold `this`, so a spy must not be copied or moved once connected: they would go
    // on filling the old object. Without a context object they run directly in the emitting
    // thread, and the lists have no lock.
    explicit CapturerSpy(ScreenshotGeneratorBase *capturer)
    {
        QObject::connect(capturer, &ScreenshotGeneratorBase::screenshotReady,
                         [this](const Screenshot &screenshot) { screenshots.append(screenshot); });
        QObject::connect(capturer, &ScreenshotGeneratorBase::errorOccured, [this](int code, const QString &message) {
            errors.append({code, message});
        });
        QObject::connect(capturer, &ScreenshotGeneratorBase::stateChanged,
                         [this](ScreenshotGeneratorBase::State state) { states.append(state); });
    }
    QList<Screenshot> screenshots;
    QList<std::pair<int, QString>> errors;
    QList<ScreenshotGeneratorBase::State> states;
};

// Works on its own copy: setting the ratio detaches it, so the image kept in the spy still has the
// ratio that is checked separately. Pixels are untouched; expectedImage() builds its images at
// ratio 1.
QImage withoutRatio(QImage image)
{
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace

using PipewireCapturer = WaylandSelection;

TEST_F(PipewireCapturer, TheLatestFrameIsHandedOnWhileRunning)
{
    const ScreenCaptureTarget target = selectLinked();
    // selectLinked() returns a value, so a failed check inside it cannot end the test; this line
    // does.
    ASSERT_FALSE(HasFailure());
    std::unique_ptr<ScreenshotGeneratorBase> capturer(ScreenshotGeneratorBase::createForCaptureTarget(target, nullptr));
    // The factory must choose the PipeWire implementation from the target alone.
    ASSERT_NE(dynamic_cast<PipewireScreenCapturer *>(capturer.get()), nullptr);
    CapturerSpy spy(capturer.get());

    // No picture has come yet: a cursor alone is kept, nothing is emitted.
    source->setLayout(Layout::Corrupted);
    source->setCursor(QPoint(30, 40));
    capturer->start();
    EXPECT_EQ(capturer->state(), ScreenshotGeneratorBase::Running);
    // Counting from here proves that pictures really were sent and rejected; otherwise an empty
    // spy could just mean a slow source.
    const int sent = source->framesSent();
    ASSERT_TRUE(testkit::waitUntil([&] { return source->framesSent() > sent + 10; }, 20000));
    // Three more frame intervals let any emission still due reach the spy before it is checked.
    testkit::processEventsFor(3 * PipewireScreenCapturer::FrameIntervalMs);
    EXPECT_TRUE(spy.screenshots.isEmpty());

    source->setLayout(Layout::Packed);
    ASSERT_TRUE(testkit::waitUntil([&] { return !spy.screenshots.isEmpty(); }, 20000));
    QScreen *primary = QGuiApplication::primaryScreen();
    const Screenshot first = spy.screenshots.last();
    EXPECT_EQ(withoutRatio(first.image), expectedImage(QRect(0, 0, 320, 240)));
    EXPECT_DOUBLE_EQ(first.image.devicePixelRatio(), primary->devicePixelRatio());
    EXPECT_EQ(first.topLeft, QPoint(0, 0));
    // The cursor was set while no picture was usable, so it must have been remembered and joined
    // to the first good one.
    EXPECT_EQ(first.cursorPos, QPoint(30, 40));
    EXPECT_EQ(first.dpi, int(std::lround(primary->logicalDotsPerInch())));

    // A cursor-only update moves the cursor and keeps the picture.
    source->setLayout(Layout::Corrupted);
    source->setCursor(QPoint(50, 60));
    // last() is valid here because the list was found non-empty above and is not cleared.
    ASSERT_TRUE(testkit::waitUntil([&] { return spy.screenshots.last().cursorPos == QPoint(50, 60); }, 20000));
    EXPECT_EQ(withoutRatio(spy.screenshots.last().image), expectedImage(QRect(0, 0, 320, 240)));

    // Paused: nothing more; stopping twice reports Stopped once.
    capturer->pause();
    // Counted after pause() has returned, so that any later growth is a frame let through while
    // paused.
    const int emitted = spy.screenshots.size();
    testkit::processEventsFor(4 * PipewireScreenCapturer::FrameIntervalMs);
    EXPECT_EQ(spy.screenshots.size(), emitted);
    capturer->pause();
    capturer->stop();
    capturer->stop();
    // Five calls (start, pause, pause, stop, stop) give three states: repeating the current state
    // is not reported.
    EXPECT_EQ(spy.states, QList<ScreenshotGeneratorBase::State>({ScreenshotGeneratorBase::Running,
                                                                  ScreenshotGeneratorBase::Paused,
                                                                  ScreenshotGeneratorBase::Stopped}));
    EXPECT_TRUE(spy.errors.isEmpty());
}

TEST_F(PipewireCapturer, TheStreamRunsWhileAnyCapturerRuns)
{
    const ScreenCaptureTarget target = selectLinked();
    ASSERT_FALSE(HasFailure());
    // Borrowed from the target, which outlives both capturers, so the count can still be read
    // after the second one is deleted.
    PipewireScreenCapturerWorker *worker = waylandImpl(target)->worker();
    PipewireScreenCapturer first(target, nullptr);
    // Held by pointer so that the last step can destroy it in the middle of the test.
    auto second = std::make_unique<PipewireScreenCapturer>(target, nullptr);
    CapturerSpy secondSpy(second.get());
    // The rows build on each other: each starts from what the one before left, so they cannot be
    // reordered alone. `running` is the count expected after the action, going 0, 1, 2, 1, 0, 1,
    // 2, 1, 0.
    const struct
    {
        const char *step;
        std::function<void()> action;
        int running;
    } steps[] = {
        {"none started", [] {}, 0},
        {"first runs", [&] { first.start(); }, 1},
        {"both run", [&] { second->start(); }, 2},
        {"first stops", [&] { first.stop(); }, 1},
        {"second pauses", [&] { second->pause(); }, 0},
        {"second resumes", [&] { second->start(); }, 1},
        {"first runs again", [&] { first.start(); }, 2},
        {"first pauses", [&] { first.pause(); }, 1},
        {"second is deleted while running", [&] { second.reset(); }, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        step.action();
        // Read without waiting: starting, pausing, stopping and deleting a capturer must update
        // the worker before they return.
        EXPECT_EQ(worker->runningCapturersCount(), step.running);
        EXPECT_EQ(worker->isStreamActive(), step.running > 0);
    }
    EXPECT_TRUE(secondSpy.errors.isEmpty());
}

TEST_F(PipewireCapturer, TwoCapturersShareOneTargetsFrames)
{
    const ScreenCaptureTarget target = selectLinked();
    ASSERT_FALSE(HasFailure());
    PipewireScreenCapturer preview(target, nullptr);
    PipewireScreenCapturer sharer(target, nullptr);
    CapturerSpy previewSpy(&preview);
    CapturerSpy sharerSpy(&sharer);
    preview.start();
    sharer.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !previewSpy.screenshots.isEmpty() && !sharerSpy.screenshots.isEmpty(); },
                                   20000));
    preview.stop();
    const int before = sharerSpy.screenshots.size();
    // At least three further frames are wanted, so one already under way when the preview stopped
    // is not enough to pass.
    ASSERT_TRUE(testkit::waitUntil([&] { return sharerSpy.screenshots.size() > before + 2; }, 20000));
}

TEST_F(PipewireCapturer, TheNodeGoingAwayStopsTheCapturerWithItsError)
{
    const ScreenCaptureTarget target = selectLinked();
    ASSERT_FALSE(HasFailure());
    PipewireScreenCapturer capturer(target, nullptr);
    CapturerSpy spy(&capturer);
    capturer.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !spy.screenshots.isEmpty(); }, 20000));
    source->removeNode();
    ASSERT_TRUE(testkit::waitUntil([&] { return capturer.state() == ScreenshotGeneratorBase::Stopped; }, 20000));
    // Exactly one error, checked with ASSERT because first() needs a non-empty list.
    ASSERT_EQ(spy.errors.size(), 1);
    EXPECT_EQ(spy.errors.first(), std::make_pair(1, QStringLiteral("Pipewire capturer error occured")));
    // The failure belongs to the shared target and not just to this capturer, which is why a later
    // one is refused too.
    EXPECT_FALSE(target.isValid());
    EXPECT_EQ(waylandImpl(target)->worker()->runningCapturersCount(), 0);

    // A new capturer on the dead target cannot start.
    testkit::LogCapture log;
    // The warning is logged by the constructor, so the log capture has to exist before this line.
    PipewireScreenCapturer late(target, nullptr);
    CapturerSpy lateSpy(&late);
    EXPECT_TRUE(log.contains(QStringLiteral("Capture target is invalid")));
    late.start();
    // No event loop runs between start() and this check: the refusal is immediate, with code 4
    // where a lost stream gives code 1.
    EXPECT_EQ(late.state(), ScreenshotGeneratorBase::Stopped);
    ASSERT_EQ(lateSpy.errors.size(), 1);
    EXPECT_EQ(lateSpy.errors.first(), std::make_pair(4, QStringLiteral("Target is invalid")));
}

TEST_F(PipewireCapturer, ThePortalEndingTheSessionStopsWithoutError)
{
    const ScreenCaptureTarget target = selectLinked();
    ASSERT_FALSE(HasFailure());
    PipewireScreenCapturer capturer(target, nullptr);
    CapturerSpy spy(&capturer);
    capturer.start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !spy.screenshots.isEmpty(); }, 20000));
    ASSERT_TRUE(portal->emitSessionClosed(portal->sessions().first()));
    ASSERT_TRUE(testkit::waitUntil([&] { return capturer.state() == ScreenshotGeneratorBase::Stopped; }, 20000));
    // An error arriving just after the state change would be missed without this extra wait.
    testkit::processEventsFor(100);
    EXPECT_TRUE(spy.errors.isEmpty());
    EXPECT_EQ(waylandImpl(target)->worker()->runningCapturersCount(), 0);
}

TEST_F(PipewireCapturer, ATargetOfAnotherKindCannotStart)
{
    testkit::LogCapture log;
    // This target is made from a screen and not from a portal selection, so there is no PipeWire
    // worker to attach to.
    PipewireScreenCapturer capturer(ScreenCaptureTarget(QGuiApplication::primaryScreen()), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected capture target impl")));
    CapturerSpy spy(&capturer);
    capturer.start();
    // Running is announced before the target is checked, so listeners see both states even though
    // nothing was captured.
    EXPECT_EQ(spy.states, QList<ScreenshotGeneratorBase::State>(
                              {ScreenshotGeneratorBase::Running, ScreenshotGeneratorBase::Stopped}));
    ASSERT_EQ(spy.errors.size(), 1);
    EXPECT_EQ(spy.errors.first().first, 4);
}

TEST_F(PipewireCapturer, TheFrameProducerNumbersWaylandFrames)
{
    const ScreenCaptureTarget target = selectLinked();
    ASSERT_FALSE(HasFailure());
    std::unique_ptr<ScreenCaptureFrameProducer> producer(ScreenCaptureFrameProducer::createImpl(nullptr));
    producer->setScreenCaptureTarget(target);
    EXPECT_EQ(producer->currentCaptureTargetType(), 2);
    QList<ScreenCaptureFrame> frames;
    QObject::connect(producer.get(), &ScreenCaptureFrameProducer::screenCaptureFrameReady,
                     [&](const ScreenCaptureFrame &frame) { frames.append(frame); });
    producer->start();
    ASSERT_TRUE(testkit::waitUntil([&] { return frames.size() >= 2; }, 20000));
    // Numbering starts at 1, not 0, and rises by one for each frame handed on.
    EXPECT_EQ(frames[0].frameNumber, 1u);
    EXPECT_EQ(frames[1].frameNumber, 2u);
    EXPECT_EQ(withoutRatio(frames[0].image), expectedImage(QRect(0, 0, 320, 240)));
    EXPECT_EQ(waylandImpl(target)->worker()->runningCapturersCount(), 1);
    // Destroyed without stop(): deletion alone must release the capturer, taking the count from 1
    // to 0 and halting the stream.
    producer.reset();
    EXPECT_EQ(waylandImpl(target)->worker()->runningCapturersCount(), 0);
    EXPECT_FALSE(waylandImpl(target)->worker()->isStreamActive());
}
