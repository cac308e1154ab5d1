/*
 * Tests the viewer's side of a shared screen: frames go in, and size hints, painted pixels and
 * input events come out. The fixture creates a viewport for viewer 7 and flattens each input event
 * it emits into a list that the tests read. Frames are made by a helper that sets ratio, dpi,
 * captured area and cursor separately, so a test can vary one of them. Time comes from a manual
 * clock, which lets the cursor test step across the hiding delay exactly.
 */
#include "SharedScreenViewport.h"
#include "impl/ScreenSharingConfig.h"
#include "impl/SharedScreenViewportImpl.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "ScreenCaptureFrame.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using screen_sharing_gui_impl::ScreenSharingConfig;
using screen_sharing_gui_impl::SharedScreenViewportImpl;

namespace {

// One recorded input event, flattened.
struct Sent
{
    // Fields that do not belong to the event's kind keep their defaults; a wheel event, for
    // example, leaves pos at (0, 0) and key at 0.
    int type = 0;
    QPoint pos;
    Qt::MouseButtons buttons;
    int vertical = 0;
    int horizontal = 0;
    int key = 0;
    bool pressed = false;
};

class SharedScreenViewportTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // Created before the viewport and destroyed after it, so the clock is there for the
        // viewport's whole life.
        clock = std::make_unique<testkit::ManualGreenTimerClock>();
        viewport.reset(static_cast<SharedScreenViewportImpl *>(SharedScreenViewport::createImpl(7, nullptr)));
        // The viewport is also the context object, so the connection ends with it and the lambda
        // cannot run on a fixture that has let it go.
        QObject::connect(viewport.get(), &SharedScreenViewport::viewerInputEvent, viewport.get(),
                         [this](const RemoteViewerInputEvent &event) {
                             Sent s;
                             s.type = event.type();
                             // The type decides the cast. The last branch takes whatever is
                             // neither mouse nor wheel as a keyboard event, so a new event kind
                             // needs its own branch here.
                             if (event.type() == RemoteViewerInputEvent::MouseEventType) {
                                 const auto &m = static_cast<const RemoteViewerMouseEvent &>(event);
                                 EXPECT_EQ(m.viewerId(), 7);
                                 s.pos = m.mousePos();
                                 s.buttons = m.buttons();
                             } else if (event.type() == RemoteViewerInputEvent::WheelEventType) {
                                 const auto &w = static_cast<const RemoteViewerWheelEvent &>(event);
                                 s.vertical = w.verticalAngleDelta();
                                 s.horizontal = w.horizontalAngleDelta();
                             } else {
                                 const auto &k = static_cast<const RemoteViewerKeyboardEvent &>(event);
                                 s.key = k.key();
                                 s.pressed = k.isPressed();
                             }
                             sent.append(s);
                         });
        // The expected sizes below are worked out for a viewer at 96 dpi. On any other dpi this
        // stops the test here instead of letting it fail later with puzzling numbers.
        ASSERT_EQ(viewport->logicalDpiX(), 96);
    }

    void TearDown() override
    {
        viewport.reset();
        clock.reset();
        ConfigFixture::TearDown();
    }

    // Without a cursor argument the position is INT_MIN on both axes, far outside the captured
    // areas used here. The default black fill gives the pixel checks a known background.
    static ScreenCaptureFrame frame(QSize imageSize, double ratio, int dpi, const QRect &captureRect,
                                    const QPoint &cursor = QPoint(INT_MIN, INT_MIN), QColor fill = Qt::black)
    {
        QImage image(imageSize, QImage::Format_RGB32);
        image.fill(fill);
        image.setDevicePixelRatio(ratio);
        return ScreenCaptureFrame(1, image, dpi, captureRect, cursor);
    }

    void wheel(QPoint angleDelta, bool inverted)
    {
        // The pixel delta is left empty, so the angle delta is the only scroll distance the
        // viewport can use.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, inverted);
        QCoreApplication::sendEvent(viewport.get(), &event);
    }

    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    std::unique_ptr<SharedScreenViewportImpl> viewport;
    QList<Sent> sent;
};

TEST_F(SharedScreenViewportTest, BeforeTheFirstFrameOnlyTheBackgroundIsPainted)
{
    EXPECT_EQ(viewport->sizeHint(), QSize(0, 0));
    viewport->resize(60, 40);
    const QImage shot = viewport->grab().toImage();
    const QRgb background = viewport->palette().color(viewport->backgroundRole()).rgb();
    // Sampling every seventh pixel is enough for a plain fill, and the mask leaves alpha out of
    // the comparison.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            ASSERT_EQ(shot.pixel(x, y) & 0xffffff, background & 0xffffff) << x << "," << y;
}

TEST_F(SharedScreenViewportTest, TheSizeHintIsTheSharedAreaAtTheViewersDpi)
{
    // The hint is the captured size scaled from the sharer's dpi to the viewer's: 1000 * 96 / 192
    // = 500 and 500 * 96 / 192 = 250.
    viewport->onScreenCaptureFrameReady(frame(QSize(2000, 1000), 2.0, 192, QRect(0, 0, 1000, 500)));
    EXPECT_EQ(viewport->sizeHint(), QSize(500, 250));
    // The area starts at x = -300, as on a screen left of the primary one; the offset must not
    // change the size.
    viewport->onScreenCaptureFrameReady(frame(QSize(300, 200), 1.0, 96, QRect(-300, 0, 300, 200)));
    EXPECT_EQ(viewport->sizeHint(), QSize(300, 200));
}

TEST_F(SharedScreenViewportTest, ImplausibleMetadataIsDroppedBeforeTheViewportSizesItself)
{
    // A good frame comes first, so that keeping its 300 by 200 hint proves that a later frame was
    // dropped.
    viewport->onScreenCaptureFrameReady(frame(QSize(300, 200), 1.0, 96, QRect(0, 0, 300, 200)));
    struct Case
    {
        const char *name;
        double ratio;
        int dpi;
        QRect rect;
    };
    // Each row breaks exactly one limit and is plausible otherwise, so a failure points to the
    // check for that limit.
    const Case cases[] = {
        {"ratio below 1", 0.5, 96, QRect(0, 0, 100, 100)},
        {"ratio above 8", 9.0, 96, QRect(0, 0, 100, 100)},
        {"dpi below 24", 1.0, 23, QRect(0, 0, 100, 100)},
        {"dpi above 1200", 1.0, 1201, QRect(0, 0, 100, 100)},
        {"too wide", 1.0, 96, QRect(0, 0, 16385, 100)},
        {"too high", 1.0, 96, QRect(0, 0, 100, 16385)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testkit::LogCapture log;
        viewport->onScreenCaptureFrameReady(frame(QSize(4, 4), c.ratio, c.dpi, c.rect));
        EXPECT_EQ(viewport->sizeHint(), QSize(300, 200));
        EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    }
    // Ratio, dpi and both sides sit exactly on their upper limits and must still be accepted. The
    // hint is 16384 * 96 / 1200 = 1310.72, rounded to 1311.
    viewport->onScreenCaptureFrameReady(frame(QSize(4, 4), 8.0, 1200, QRect(0, 0, 16384, 16384)));
    EXPECT_EQ(viewport->sizeHint(), QSize(qRound(16384 * 96 / 1200.0), qRound(16384 * 96 / 1200.0)));
}

TEST_F(SharedScreenViewportTest, InputIsIgnoredUntilRemoteControlAndThenMappedToTheSharersPixels)
{
    viewport->onScreenCaptureFrameReady(frame(QSize(400, 200), 1.0, 96, QRect(0, 0, 400, 200)));
    // The viewport is twice the size of the shared area, so positions are halved on the way out: a
    // click at (100, 40) must arrive as (50, 20).
    viewport->resize(800, 400);
    viewport->show();

    QTest::mouseClick(viewport.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier, QStringLiteral("+"));
    QCoreApplication::sendEvent(viewport.get(), &key);
    // A key event starts out accepted, so the viewport has to ignore it explicitly. Qt then offers
    // an ignored key to the parent widget.
    EXPECT_FALSE(key.isAccepted());
    wheel(QPoint(0, -120), false);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(viewport->hasMouseTracking());

    viewport->setRemoteControlEnabled(true);
    // Without mouse tracking Qt delivers moves only while a button is held, so plain pointer
    // movement would not reach the viewport.
    EXPECT_TRUE(viewport->hasMouseTracking());
    QTest::mouseClick(viewport.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    // A click gives a press and a release. The buttons are the state after each event, so the left
    // one is set in the first and none in the second.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].pos, QPoint(50, 20));
    EXPECT_EQ(sent[0].buttons, Qt::LeftButton);
    EXPECT_EQ(sent[1].pos, QPoint(50, 20));
    EXPECT_EQ(sent[1].buttons, Qt::NoButton);
}

TEST_F(SharedScreenViewportTest, WheelDeltasFollowInvertedScrolling)
{
    viewport->setRemoteControlEnabled(true);
    struct Case
    {
        QPoint delta;
        bool inverted;
        bool sends;
        int vertical;
        int horizontal;
    };
    // Normally y is the vertical delta and x the horizontal one, so (30, 60) gives vertical 60 and
    // horizontal 30. With the inverted flag, (0, -120) is expected as horizontal -120 and vertical
    // 0. A zero delta sends nothing.
    const Case cases[] = {
        {QPoint(0, 0), false, false, 0, 0},
        {QPoint(0, -120), false, true, -120, 0},
        {QPoint(0, -120), true, true, 0, -120},
        {QPoint(30, 60), false, true, 60, 30},
    };
    for (const Case &c : cases) {
        sent.clear();
        wheel(c.delta, c.inverted);
        ASSERT_EQ(sent.size(), c.sends ? 1 : 0);
        if (!c.sends)
            continue;
        EXPECT_EQ(sent[0].vertical, c.vertical);
        EXPECT_EQ(sent[0].horizontal, c.horizontal);
    }
}

TEST_F(SharedScreenViewportTest, TabReachesTheSharerInsteadOfMovingTheFocus)
{
    viewport->setRemoteControlEnabled(true);
    viewport->show();
    viewport->setFocus();
    // QWidget normally uses Tab to move the focus before keyPressEvent() is reached, so the
    // viewport has to take the key earlier. Two events are expected, the press and the release.
    QTest::keyClick(viewport.get(), Qt::Key_Tab);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].key, Qt::Key_Tab);
    EXPECT_TRUE(sent[0].pressed);
    EXPECT_FALSE(sent[1].pressed);
}

QColor pixelAt(QWidget *widget, QPoint p)
{
    // grab() renders the widget anew, so the pixel shows the current state without waiting for a
    // paint event.
    return QColor(widget->grab().toImage().pixel(p));
}

TEST_F(SharedScreenViewportTest, TheRemoteCursorHidesWhileTheViewerMovesAndFollowsTheSettings)
{
    ScreenSharingConfig(18, 24, QColor(255, 0, 0, 255)).saveTo(ApplicationConfig::global());
    viewport->onScreenCaptureFrameReady(frame(QSize(200, 100), 1.0, 96, QRect(0, 0, 200, 100), QPoint(100, 50)));
    viewport->resize(200, 100);
    viewport->show();
    // The point lies 8 pixels left of and above the cursor at (100, 50), about 11 from the tip and
    // well inside the spot radius of 24.
    const QPoint spot(92, 42); // up and left of the pointer's tip: only the spot
    EXPECT_EQ(pixelAt(viewport.get(), spot), QColor(255, 0, 0));

    viewport->setRemoteControlEnabled(true);
    // A move by the viewer hides the sharer's cursor, so the frame's black shows where the spot
    // was.
    QTest::mouseMove(viewport.get(), QPoint(10, 10));
    EXPECT_FALSE(viewport->isRemoteMouseVisible());
    EXPECT_EQ(pixelAt(viewport.get(), spot), QColor(0, 0, 0));
    // The cursor is still hidden at exactly 1000 and is back at 1001. No tick is fired, so the
    // visibility has to follow from the clock's time and not from a timer callback.
    clock->advanceWithoutTick(1000);
    EXPECT_FALSE(viewport->isRemoteMouseVisible());
    clock->advanceWithoutTick(1);
    EXPECT_TRUE(viewport->isRemoteMouseVisible());
    EXPECT_EQ(pixelAt(viewport.get(), spot), QColor(255, 0, 0));

    // A new style shows at once, without a new frame.
    ScreenSharingConfig(18, 24, QColor(0, 0, 255, 255)).saveTo(ApplicationConfig::global());
    // The change may need the event loop to arrive, so each attempt paints and samples again.
    EXPECT_TRUE(testkit::waitUntil([&] { return pixelAt(viewport.get(), spot) == QColor(0, 0, 255); }));
    // A saved opacity of 0: no spot.
    ScreenSharingConfig(18, 24, QColor(0, 0, 255, 0)).saveTo(ApplicationConfig::global());
    EXPECT_TRUE(testkit::waitUntil([&] { return pixelAt(viewport.get(), spot) == QColor(0, 0, 0); }));
}

} // namespace
