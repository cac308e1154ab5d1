/*
 * Plays both ends of one sharing: alice's profile sends hand-picked video frames and control
 * grants to the test server, while a pane opened on bob's profile receives, decodes and shows
 * them. The fixture encodes its frames once per test and records what comes back to alice, so a
 * test can compare what the pane shows with what the pane asked for or sent. Timeouts are reached
 * by moving the test clocks, whereas messages need the event loop to run; most tests therefore
 * alternate between the two. Panes belong to the fixture and must be gone before its base class is
 * torn down.
 */
#include "RemoteScreenPane.h"
#include "impl/RemoteScreenPaneImpl.h"
#include "impl/ScreenSharingUtil.h"

#include "Model.h"
#include "Network.h"
#include "RoomPool.h"
#include "RoomRemoteControlSummary.h"
#include "SharedScreenViewport.h"
#include "core/Request.h"
#include "screen_remote_control/RemoteViewerInputEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "video_stream_kit/VideoStreamEncoder.h"
#include "video_stream_kit/VideoStreamEncoderConfig.h"

#include "testkit/ViewProfilesFixture.h"

#include <QMutex>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace csp = client_server_protocol;
using screen_sharer_impl::RemoteScreenPaneImpl;
using screen_sharer_impl::ScreenSharingUtil;

namespace {

constexpr QSize FrameSize(320, 240);

// Real VP9 frames of a test pattern in their wire form, the first a key frame.
QList<QByteArray> encodedPatternFrames(int count)
{
    // A QImage made from a size and a format has undefined pixels, so the first fill has to cover
    // the whole picture. The painter gets its own block so that it has let go of the image before
    // frames are made from it.
    QImage image(FrameSize, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(20, 90, 160));
        painter.fillRect(QRect(30, 30, 100, 60), Qt::white);
    }
    std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
    // EXPECT is used all through this function because gtest's ASSERT macros can only return from
    // a function whose result is void.
    EXPECT_TRUE(encoder->setConfig(VideoStreamEncoderConfig(VideoCodecType::VP9, FrameSize, 15, 1500, -1, false, true)));
    QMutex mutex;
    QList<QByteArray> frames;
    // A direct connection runs the lambda on whichever thread emits the signal, so every access to
    // the list takes the mutex.
    QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, encoder.get(),
                     [&](const EncodedVideoFrame &frame) {
                         QMutexLocker lock(&mutex);
                         frames.append(ScreenSharingUtil::serializeEncodedScreenVideoFrame(frame));
                     }, Qt::DirectConnection);
    EXPECT_TRUE(encoder->start());
    for (int n = 1; n <= count; ++n) {
        EXPECT_TRUE(encoder->enqueueFrame(ScreenSharingUtil::toVideoFrame(
            ScreenCaptureFrame(quint32(n), image, 96, QRect(QPoint(0, 0), FrameSize), QPoint(50, 60)))));
        // Waiting for each frame before the next goes in keeps the output in step with the input:
        // after round n the list holds at least n entries. The result of the wait is not looked at
        // here; if the list ends up short, the size check in SetUp fails.
        testkit::waitUntil([&] {
            QMutexLocker lock(&mutex);
            return frames.size() >= n;
        }, 30000);
    }
    // The encoder is stopped before the mutex is taken for the last time. With the lock already
    // held, a callback running during stop() could block on it.
    encoder->stop();
    QMutexLocker lock(&mutex);
    return frames;
}

class RemoteScreenPaneTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        ViewProfilesFixture::SetUp();
        alice = profile(QStringLiteral("alice"));
        bob = profile(QStringLiteral("bob"));
        aliceId = alice->viewContext()->model()->myUserId();
        bobId = bob->viewContext()->model()->myUserId();
        design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
        general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
        frames = encodedPatternFrames(4);
        // The size is asserted before any element is read, and a fatal failure in SetUp makes
        // gtest skip the test body.
        ASSERT_EQ(frames.size(), 4);
        // The tests rest on this split: frames[0] can be shown by itself, while frames[1] needs an
        // earlier frame and so provokes a key-frame request.
        ASSERT_TRUE(ScreenSharingUtil::deserializeEncodedScreenVideoFrame(frames[0]).isKeyFrame);
        ASSERT_FALSE(ScreenSharingUtil::deserializeEncodedScreenVideoFrame(frames[1]).isKeyFrame);

        // What the sharer hears: key-frame requests and viewers' input.
        QObject::connect(alice->viewContext()->network(), &Network::networkMessage, &listener,
                         [this](const csp::NetworkMessage &message) {
                             // The type is compared before the cast because static_cast does no
                             // check of its own. Room ids and events are copied out, since the
                             // message is only a reference passed in by the signal.
                             if (message.type() == csp::NetworkMessageType::KeyFrameForScreenSharingRequiredEvent)
                                 keyFrameRequests.append(
                                     static_cast<const csp::KeyFrameForScreenSharingRequiredEvent &>(message).roomId());
                             if (message.type() == csp::NetworkMessageType::RemoteUserInputEvent)
                                 inputs.append(static_cast<const csp::RemoteUserInputEvent &>(message));
                         });
        // The viewer's grants as its application shell keeps them.
        QObject::connect(bob->viewContext()->network(), &Network::networkMessage, &listener,
                         [this](const csp::NetworkMessage &message) {
                             if (message.type() != csp::NetworkMessageType::RemoteControlEnabledEvent)
                                 return;
                             const auto &event = static_cast<const csp::RemoteControlEnabledEvent &>(message);
                             Model *model = bob->viewContext()->model();
                             // The event carries the whole set of permitted users, not a change to
                             // it: the grant test sends {bobId} to allow bob and an empty set to
                             // withdraw that again.
                             model->roomPool()
                                 ->getOrCreateCRoom(event.roomId())
                                 ->roomRemoteControlSummary()
                                 ->onRemoteControlEnabledByServer(event.allowerUserId(), event.enabledUserIds(),
                                                                  model->myUserId());
                         });
    }

    void TearDown() override
    {
        // Fixture members would otherwise outlive TearDown, leaving panes that were built on bob's
        // view context alive after the base class has finished its own teardown.
        panes.clear();
        ViewProfilesFixture::TearDown();
    }

    // The fixture owns the pane; the returned pointer is good until TearDown. Opening further
    // panes does not invalidate it, because a growing vector moves the unique_ptrs and not the
    // panes. The cast relies on createImpl returning a RemoteScreenPaneImpl.
    RemoteScreenPaneImpl *openPane(qint64 roomId, qint64 sharerId)
    {
        auto pane = std::unique_ptr<RemoteScreenPane>(
            RemoteScreenPane::createImpl(roomId, sharerId, bob->viewContext(), nullptr));
        pane->resize(800, 600);
        pane->show();
        panes.push_back(std::move(pane));
        return static_cast<RemoteScreenPaneImpl *>(panes.back().get());
    }

    // Sends an already encoded frame straight to the server, with no capture or encoder in
    // between, so a test decides exactly which frame arrives and in what order.
    void share(testkit::ViewClientProfile *sharer, qint64 roomId, const QByteArray &frame)
    {
        sharer->viewContext()->network()->sendToServer(
            csp::SendScreenVideoFrameRequest(csp::Request::nextRequestId(), roomId, frame));
    }

    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 aliceId = 0;
    qint64 bobId = 0;
    qint64 design = 0;
    qint64 general = 0;
    QList<QByteArray> frames;
    QObject listener;
    QList<qint64> keyFrameRequests;
    QList<csp::RemoteUserInputEvent> inputs;
    std::vector<std::unique_ptr<RemoteScreenPane>> panes;
};

TEST_F(RemoteScreenPaneTest, AsksForAKeyFrameOnceThenEveryFiveSecondsUntilOneShows)
{
    RemoteScreenPaneImpl *pane = openPane(design, aliceId);
    // Neither frame can be decoded without the key frame, yet the two together may cause one
    // request only.
    share(alice, design, frames[1]);
    share(alice, design, frames[2]);
    ASSERT_TRUE(eventually([&] { return keyFrameRequests.size() == 1; }));
    EXPECT_EQ(keyFrameRequests.first(), design);
    share(alice, design, frames[3]);
    testkit::processEventsFor(500);
    EXPECT_EQ(keyFrameRequests.size(), 1);
    // The count at the server covers what the pane sent, the list above what reached alice.
    // Checking both rules out a second request that was still on its way.
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::KeyFrameForScreenSharingRequiredRequest), 1);

    clocks->advance(5000);
    ASSERT_TRUE(eventually([&] { return keyFrameRequests.size() == 2; }));

    share(alice, design, frames[0]);
    ASSERT_TRUE(eventually([&] { return !pane->viewport()->viewPortImage().isNull(); }));
    EXPECT_FALSE(pane->isWaitingForKeyFrame());
    EXPECT_EQ(pane->viewport()->sizeHint(), FrameSize);
    // The key frame stopped the repetition.
    clocks->advance(5000);
    testkit::processEventsFor(500);
    EXPECT_EQ(keyFrameRequests.size(), 2);
}

TEST_F(RemoteScreenPaneTest, FramesOfOtherRoomsAndSharersAreIgnoredAndTheSilenceEndsThePaneOnce)
{
    testkit::ViewClientProfile *admin = profile(QStringLiteral("admin"));
    RemoteScreenPaneImpl *pane = openPane(general, aliceId);
    QSignalSpy timeouts(pane, &RemoteScreenPane::timeout);

    // The clock stands at 10000 ms when the foreign frames arrive. Had they counted as a sign of
    // life, the pane would have stayed open well beyond the 15 seconds checked below.
    clocks->advance(10000);
    // Both are key frames, so the picture would appear if either were accepted; an empty viewport
    // means they were filtered out and not merely undecodable.
    share(alice, design, frames[0]);  // another room
    share(admin, general, frames[0]); // another sharer
    testkit::processEventsFor(800);
    EXPECT_TRUE(pane->viewport()->viewPortImage().isNull());
    EXPECT_TRUE(keyFrameRequests.isEmpty());

    // 10000 + 4900 = 14900 ms is still too early, and 200 ms more gives 15100, so the limit lies
    // between the two.
    clocks->advance(4900);
    EXPECT_EQ(timeouts.count(), 0);
    clocks->advance(200);
    ASSERT_TRUE(eventually([&] { return timeouts.count() == 1; }));
    EXPECT_EQ(timeouts.first().first().value<RemoteScreenPane *>(), pane);
    // A further 20 seconds is longer than the whole limit, so a timer that started again would
    // show up as a second signal.
    clocks->advance(20000);
    testkit::processEventsFor(100);
    EXPECT_EQ(timeouts.count(), 1);
}

TEST_F(RemoteScreenPaneTest, AFrameKeepsThePaneAliveAndTheEndOfTheSharingIsReported)
{
    RemoteScreenPaneImpl *pane = openPane(design, aliceId);
    QSignalSpy timeouts(pane, &RemoteScreenPane::timeout);
    QSignalSpy finished(pane, &RemoteScreenPane::finished);
    clocks->advance(10000);
    share(alice, design, frames[0]);
    ASSERT_TRUE(eventually([&] { return !pane->viewport()->viewPortImage().isNull(); }));
    // The pane has now been open for 20000 ms, past the limit, but only 10000 of them have gone by
    // since the frame.
    clocks->advance(10000);
    EXPECT_EQ(timeouts.count(), 0);

    alice->viewContext()->network()->sendToServer(csp::NotifyScreenSharingFinishedCommand(design));
    ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
    // The end is only reported; the last picture stays in the viewport.
    EXPECT_FALSE(pane->viewport()->viewPortImage().isNull());
}

TEST_F(RemoteScreenPaneTest, ZoomStepsWithCtrlKeysAndTheViewportKeepsAMinimumSize)
{
    RemoteScreenPaneImpl *pane = openPane(design, aliceId);
    EXPECT_GE(pane->viewport()->width(), 40);
    EXPECT_GE(pane->viewport()->height(), 40);
    share(alice, design, frames[0]);
    ASSERT_TRUE(eventually([&] { return !pane->viewport()->viewPortImage().isNull(); }));
    testkit::processEventsFor(100);
    EXPECT_EQ(pane->viewport()->size(), FrameSize);

    struct Step
    {
        char key;
        double zoom;
    };
    // The minus at 1.0 changes nothing, each plus adds 0.05 and 0 goes back to 1.0. The small
    // tolerance in the comparison absorbs floating-point error from the repeated steps.
    const Step steps[] = {{'-', 1.0}, {'+', 1.05}, {'+', 1.10}, {'+', 1.15}, {'0', 1.0}};
    for (const Step &step : steps) {
        QTest::keyClick(pane, step.key, Qt::ControlModifier);
        EXPECT_NEAR(pane->zoom(), step.zoom, 1e-9) << step.key;
    }
    QTest::keyClick(pane, '+', Qt::ControlModifier);
    // One step up from 320 x 240 gives 336 x 252.
    EXPECT_EQ(pane->viewport()->size(), QSize(qRound(320 * 1.05), qRound(240 * 1.05)));

    // A picture larger than the pane is fitted first.
    pane->resize(200, 200);
    testkit::processEventsFor(100);
    // The zoom is still 1.05 from the last key, so the fitted width may exceed the maximum by that
    // factor, plus one pixel for rounding.
    EXPECT_LE(pane->viewport()->width(), qRound(pane->maximumViewportSize().width() * 1.05) + 1);
}

TEST_F(RemoteScreenPaneTest, AGrantShowsThePictureOneToOneAndTheViewersClickReachesTheSharer)
{
    RemoteScreenPaneImpl *pane = openPane(design, aliceId);
    share(alice, design, frames[0]);
    ASSERT_TRUE(eventually([&] { return !pane->viewport()->viewPortImage().isNull(); }));
    QTest::keyClick(pane, '+', Qt::ControlModifier);
    QTest::keyClick(pane, '+', Qt::ControlModifier);
    const QSize zoomed = pane->viewport()->size();
    EXPECT_NE(zoomed, FrameSize);

    alice->viewContext()->network()->sendToServer(
        csp::SetRemoteControlEnabledRequest(csp::Request::nextRequestId(), design, {bobId}));
    ASSERT_TRUE(eventually([&] { return pane->viewport()->isRemoteControlEnabled(); }));
    // With the zoom of 1.10 suspended, a viewport position equals a picture position. Otherwise
    // the click at (100, 40) below would lie over about (91, 36) of the shared picture.
    EXPECT_EQ(pane->viewport()->size(), FrameSize);

    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    // A click is a press followed by a release, hence at least two events; the first must be the
    // press, with the left button down.
    ASSERT_TRUE(eventually([&] { return inputs.size() >= 2; }));
    const csp::RemoteUserInputEvent &press = inputs.first();
    EXPECT_EQ(press.roomId(), design);
    EXPECT_EQ(press.masterUserId(), bobId);
    EXPECT_EQ(press.slaveUserId(), aliceId);
    const std::unique_ptr<RemoteViewerInputEvent> event(RemoteViewerInputEvent::createFromByteArray(press.eventData()));
    ASSERT_TRUE(event);
    ASSERT_EQ(event->type(), RemoteViewerInputEvent::MouseEventType);
    const auto &mouse = static_cast<const RemoteViewerMouseEvent &>(*event);
    EXPECT_EQ(mouse.viewerId(), bobId);
    EXPECT_EQ(mouse.mousePos(), QPoint(100, 40));
    EXPECT_EQ(mouse.buttons(), Qt::LeftButton);

    alice->viewContext()->network()->sendToServer(
        csp::SetRemoteControlEnabledRequest(csp::Request::nextRequestId(), design, {}));
    ASSERT_TRUE(eventually([&] { return !pane->viewport()->isRemoteControlEnabled(); }));
    // Withdrawing the grant brings back the earlier zoom, so the pane has to remember it while
    // control is on.
    EXPECT_EQ(pane->viewport()->size(), zoomed);
}

TEST_F(RemoteScreenPaneTest, TheSharersOwnPaneSendsNoInput)
{
    // The pane is built by hand because openPane uses bob's context, and here the viewer and the
    // sharer must be the same user.
    auto pane = std::unique_ptr<RemoteScreenPane>(
        RemoteScreenPane::createImpl(design, aliceId, alice->viewContext(), nullptr));
    auto *impl = static_cast<RemoteScreenPaneImpl *>(pane.get());
    pane->resize(800, 600);
    pane->show();
    alice->viewContext()->model()->roomPool()->getOrCreateCRoom(design)->roomRemoteControlSummary()
        ->setRemoteControlEnabled(aliceId, {aliceId});
    // Without this check the test could pass for the wrong reason, the click being dropped because
    // control was off.
    ASSERT_TRUE(impl->viewport()->isRemoteControlEnabled());
    QTest::mouseClick(impl->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    testkit::processEventsFor(500);
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::RemoteUserInputEvent), 0);
}

} // namespace
