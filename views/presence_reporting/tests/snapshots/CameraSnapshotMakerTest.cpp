/*
 * Tests which camera listener the settings produce, and what becomes of a frame on its way to
 * another user. Frames are handed straight to the slot, so no real camera picture is needed. The
 * results are read from bob's model, after the broadcast has passed through the server.
 */
#include "CameraSnapshotMaker.h"

#include "CameraListener.h"
#include "CameraListenerConfig.h"
#include "FrameRate.h"
#include "Model.h"
#include "UserPool.h"
#include "VideoFrame.h"
#include "VideoFrameData.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MyPresenceStatusConfig.h"

#include "testkit/ViewProfilesFixture.h"

#include <QPainter>

#include <gtest/gtest.h>

using main_widget_impl::CameraSnapshotMaker;

namespace {

// 640 x 480: red outside the centred 480 x 480 square, green inside it.
av_media_kit::VideoFrame cameraFrame()
{
    // The square starts at x = (640 - 480) / 2 = 80, which leaves a red strip of 80 pixels on
    // either side.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The temporary painter ends with this statement, so painting is finished before the image is
    // read.
    QPainter(&image).fillRect(QRect(80, 0, 480, 480), Qt::green);
    return av_media_kit::VideoFrame(av_media_kit::VideoFrameData::createFrom(image), 0, true);
}

class CameraSnapshotMakerTest : public testkit::ViewProfilesFixture
{
protected:
    void setShots(ViewContext *context, bool on, int interval, int resolution)
    {
        // Works on a copy of the settings; only saving it makes the profile announce an update.
        // The events are then processed so that the maker has reacted on return.
        MyPresenceStatusConfig config = MyPresenceStatusConfig::getFrom(context->profile());
        config.setUsePeriodicCameraShotsForMyUserPicture(on);
        config.setTakeNewCameraShotInterval(interval);
        config.setCameraShotResolution(resolution);
        config.saveTo(context->profile());
        testkit::processEventsFor(50);
    }

    QImage snapshotSeenByBob(qint64 userId)
    {
        return context(QStringLiteral("bob"))->model()->userPool()->getOrCreateCUser(userId)->cameraSnapshot();
    }
};

TEST_F(CameraSnapshotMakerTest, ListenerFollowsTheSettings)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    CameraSnapshotMaker maker(alice, nullptr);
    // The shots are off in a fresh profile, so construction alone creates no listener.
    EXPECT_EQ(maker.cameraListener(), nullptr);

    struct Case
    {
        int interval;
        quint32 denominator;
    };
    // The interval is held within 1 to 60: 0 and -5 give 1, 5 stays, and 100 gives 60.
    for (const Case &c : {Case{0, 1}, Case{-5, 1}, Case{5, 5}, Case{100, 60}}) {
        setShots(alice, true, c.interval, 32);
        // Fetched anew each time, because a changed setting replaces the listener and the old
        // pointer dangles.
        ASSERT_NE(maker.cameraListener(), nullptr) << c.interval;
        EXPECT_EQ(maker.cameraListener()->config().frameSize(), QSize(400, 400));
        EXPECT_EQ(maker.cameraListener()->config().frameRate(), av_media_kit::FrameRate::createFrom(1, c.denominator))
            << c.interval;
        EXPECT_TRUE(maker.cameraListener()->config().preprocessImageHint());
    }
    setShots(alice, false, 5, 32);
    EXPECT_EQ(maker.cameraListener(), nullptr);
}

TEST_F(CameraSnapshotMakerTest, FramesBecomeSquareJpegSnapshotsAndSwitchingOffClearsThem)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    context(QStringLiteral("bob"));
    const qint64 aliceId = alice->model()->myUserId();
    ASSERT_GT(aliceId, 0);
    CameraSnapshotMaker maker(alice, nullptr);

    struct Case
    {
        int stored;
        int size;
    };
    // The stored resolution is held within 8 to 256. The sizes also differ from case to case, so
    // the wait below cannot be satisfied by the previous snapshot.
    for (const Case &c : {Case{32, 32}, Case{4, 8}, Case{1000, 256}}) {
        SCOPED_TRACE(c.stored);
        setShots(alice, true, 5, c.stored);
        maker.onVideoFrameReady(cameraFrame());
        ASSERT_TRUE(eventually([&] { return snapshotSeenByBob(aliceId).size() == QSize(c.size, c.size); }));
        const QImage snapshot = snapshotSeenByBob(aliceId);
        // Only the centred square: no red at the edges.
        for (const QPoint &p : {QPoint(0, 0), QPoint(c.size - 1, c.size / 2), QPoint(c.size / 2, c.size / 2)}) {
            // JPEG is lossy, so the green is checked with some tolerance. Without the crop, the
            // corner at (0, 0) would come out red.
            const QColor colour = snapshot.pixelColor(p);
            EXPECT_GT(colour.green(), 200);
            EXPECT_LT(colour.red(), 60);
        }
    }

    // Off while logged in: the snapshot is cleared at the others.
    setShots(alice, false, 5, 32);
    EXPECT_EQ(maker.cameraListener(), nullptr);
    // A cleared snapshot reads as a null image.
    EXPECT_TRUE(eventually([&] { return snapshotSeenByBob(aliceId).isNull(); }));
}

} // namespace
