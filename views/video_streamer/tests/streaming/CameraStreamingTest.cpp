/*
 * Runs the whole path of a camera picture, from a simulated V4L2 device through alice's streamer
 * and a real server to the picture in a receiver's model. SetUp() puts the fake camera in place
 * and finds the room; each test then logs in, creates the streamer and switches watching and
 * streaming through the intercom state of that room. Pictures flow while streamUntil() pushes them
 * and runs the event loop. The red and blue halves let a test recognise its own picture after
 * scaling and lossy coding.
 */
#include "VideoStreamer.h"
#include "impl/VideoStreamerConfig.h"
#include "impl/VideoStreamerImpl.h"
#include "impl/CameraVideoFrameEncoder.h"
#include "impl/VideoStreamerImplOld.h"

#include "CameraListener.h"
#include "LocalCameraVideoFrameHolder.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "RoomPool.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/DiagnosticsConfig.h"
#include "impl/CameraPoolImpl.h"
#include "impl/linux/V4L2CameraList.h"
#include "V4L2DeviceIo.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeV4L2Device.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <memory>

namespace csp = client_server_protocol;
using namespace video_streamer_impl;
using testkit::ClientProfile;
using testkit::FakeV4L2Device;
using testkit::ViewClientProfile;

namespace {

// A YUYV picture, red in its left half and blue in its right one.
QByteArray redBlueYuyv(QSize size)
{
    // YUYV takes two bytes per pixel, so a 640x480 picture has 614400 bytes.
    QByteArray bytes(size.width() * size.height() * 2, 0);
    for (int y = 0; y < size.height(); ++y) {
        // Two neighbouring pixels share one U and one V value, so they are written as a group of
        // four bytes: Y, U, Y, V. This needs an even width.
        for (int x = 0; x < size.width(); x += 2) {
            const bool red = x < size.width() / 2;
            char *pixel = bytes.data() + (y * size.width() + x) * 2;
            pixel[0] = char(red ? 81 : 41);
            pixel[1] = char(red ? 90 : 240);
            pixel[2] = char(red ? 81 : 41);
            pixel[3] = char(red ? 240 : 110);
        }
    }
    return bytes;
}

bool isRedLeftBlueRight(const QImage &image)
{
    if (image.isNull())
        return false;
    // Samples the middle of each half, away from the border where coding mixes the colours. At
    // 360x240 these are the pixels (90, 120) and (270, 120).
    const QRgb left = image.pixel(image.width() / 4, image.height() / 2);
    const QRgb right = image.pixel(image.width() * 3 / 4, image.height() / 2);
    // The limits are wide because neither the colour conversion nor the codec returns exact
    // values. A null picture was turned down above, so this can be polled before the first frame
    // has arrived.
    return qRed(left) > 150 && qBlue(left) < 90 && qBlue(right) > 150 && qRed(right) < 90;
}

// Alice (with views and a simulated camera) and bob, both logged in to the real server.
class CameraStreamingTest : public testkit::ConfigFixture
{
protected:
    // The fake sysfs tree and device are installed here, before a test creates a client or
    // streamer, so that the camera code finds the synthetic camera.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        ASSERT_TRUE(sysfs.isValid());
        ASSERT_TRUE(QDir(sysfs.path()).mkpath(QStringLiteral("video0")));
        QFile name(sysfs.path() + QStringLiteral("/video0/name"));
        ASSERT_TRUE(name.open(QIODevice::WriteOnly));
        name.write("Synthetic Camera\n");
        name.close();
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(sysfs.path());
        // The camera offers a single mode, so the frames pushed later have to be YUYV pictures of
        // exactly CameraSize.
        device.setModes({{V4L2_PIX_FMT_YUYV, CameraSize, {30}}});
        V4L2DeviceIo::setInstance(&device);

        config()->registerProfileConfigSection(VideoStreamerConfig());
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = 'General'"));
        ASSERT_FALSE(rows.isEmpty());
        general = rows.first().first().toLongLong();
    }

    void TearDown() override
    {
        // The streamer was built on alice's view context and so goes before her. The fake device
        // stays installed until the camera pool is empty, because the pool may still be using it.
        // A timeout of that wait is not checked, so the rest of the cleanup runs regardless.
        streamer.reset();
        alice.reset();
        bob.reset();
        testkit::waitUntil([] { return web_cam_kit_impl::CameraPoolImpl::instance()->cameras().isEmpty(); });
        V4L2DeviceIo::setInstance(nullptr);
        web_cam_kit_impl::V4L2CameraList::setSysfsRoot(QString());
        // Has to come before the base teardown, since it still writes to the config.
        setVideoEcho(false);
        ConfigFixture::TearDown();
    }

    void loginBoth(bool aliceEcho = false)
    {
        alice = std::make_unique<ViewClientProfile>(server, QStringLiteral("alice"), config());
        // The session settings are set before the login so that the session starts with them.
        alice->needs().m_sessionSettings = UserSessionDiagnosticSettings(false, false, aliceEcho);
        ASSERT_TRUE(alice->loginAndSync());
        bob = std::make_unique<ClientProfile>(server, QStringLiteral("bob"));
        ASSERT_TRUE(bob->loginAndSync());
    }

    void setUseNewStreamer(bool useNew)
    {
        // Reads and writes alice's profile, so loginBoth() has to come first. Called before the
        // VideoStreamer is created, it decides which implementation that one starts with.
        VideoStreamerConfig section = VideoStreamerConfig::getFrom(alice->profile());
        section.setUseNewVideoStreamer(useNew);
        section.saveTo(alice->profile());
    }

    void setVideoEcho(bool on)
    {
        DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(config());
        diagnostics.setVideoEchoEnabled(on);
        diagnostics.saveTo(config());
    }

    void setRoomState(ClientProfile &profile, bool watch, bool stream)
    {
        // Starts from a fresh state, so both flags are replaced at each call: setRoomState(*alice,
        // false, true) also turns watching off for her.
        MasterIntercomState state;
        state.setWatchVideoEnabled(watch);
        state.setVideoStreamEnabled(stream);
        profile.model()->roomPool()->getOrCreateCRoom(general)->setMasterIntercomState(state);
    }

    // Alice's model knows that bob watches General (the server told her).
    bool aliceSeesBobWatching()
    {
        return testkit::waitUntil([&] {
            return alice->model()->userPool()->getOrCreateCUser(bob->model()->myUserId())->userIntercomSummary()
                .roomIdsToReceiveCameraFrom()
                .contains(general);
        });
    }

    // Pushes camera frames until the condition holds.
    bool streamUntil(const std::function<bool()> &condition, int timeoutMs = 30000)
    {
        const QByteArray frame = redBlueYuyv(CameraSize);
        return testkit::waitUntil(
            [&] {
                // The device takes frames only between the opening and closing of the stream, so a
                // turn without streaming just processes events.
                if (device.streaming())
                    device.pushFrame(frame);
                // Encoding, network and both models depend on this event loop. At 30 ms a turn,
                // the frames come at roughly the 30 per second of the camera mode.
                testkit::processEventsFor(30);
                return condition();
            },
            timeoutMs);
    }

    static constexpr QSize CameraSize = QSize(640, 480);

    testkit::ServerFixture server;
    QTemporaryDir sysfs;
    FakeV4L2Device device;
    std::unique_ptr<ViewClientProfile> alice;
    std::unique_ptr<ClientProfile> bob;
    std::unique_ptr<VideoStreamer> streamer;
    qint64 general = -1;
};

} // namespace

// The default streamer: alice's camera, encoded as H.264 packets, reaches bob's model
// as alice's picture while bob watches the room she streams to.
TEST_F(CameraStreamingTest, PacketStreamReachesTheWatcher)
{
    loginBoth();
    streamer = std::make_unique<VideoStreamer>(alice->viewContext(), nullptr);
    // The cast gives null for any other class, so this checks that the default settings select the
    // packet streamer.
    ASSERT_NE(qobject_cast<VideoStreamerImpl *>(streamer->impl()), nullptr);
    // Bob watches, and alice knows it, before she starts to stream, so her first frames already
    // have a receiver.
    setRoomState(*bob, true, false);
    ASSERT_TRUE(aliceSeesBobWatching());
    setRoomState(*alice, false, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));

    CUser *aliceAtBob = bob->model()->userPool()->getOrCreateCUser(alice->model()->myUserId());
    ASSERT_TRUE(streamUntil([&] { return isRedLeftBlueRight(aliceAtBob->videoFrame()); }));
    // This is the default frame size number 12, not the 640x480 of the camera.
    EXPECT_EQ(aliceAtBob->videoFrame().size(), QSize(360, 240));
    EXPECT_TRUE(isRedLeftBlueRight(LocalCameraVideoFrameHolder::instance(alice->viewContext())->videoFrame()));

    // Alice stops: the encoder goes and the camera closes.
    setRoomState(*alice, false, false);
    ASSERT_TRUE(testkit::waitUntil([&] {
        return static_cast<VideoStreamerImpl *>(streamer->impl())->encoder() == nullptr && !device.streaming();
    }));
}

// The layered streamer: each frame is answered by the server and confirmed by bob.
TEST_F(CameraStreamingTest, LayeredStreamReachesTheWatcherAndIsConfirmed)
{
    loginBoth();
    // The setting is saved before the streamer exists, so the layered implementation is there from
    // the start and no rebuild is needed.
    setUseNewStreamer(false);
    streamer = std::make_unique<VideoStreamer>(alice->viewContext(), nullptr);
    ASSERT_NE(qobject_cast<VideoStreamerImplOld *>(streamer->impl()), nullptr);
    setRoomState(*bob, true, false);
    ASSERT_TRUE(aliceSeesBobWatching());
    setRoomState(*alice, false, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));

    CUser *aliceAtBob = bob->model()->userPool()->getOrCreateCUser(alice->model()->myUserId());
    ASSERT_TRUE(streamUntil([&] { return isRedLeftBlueRight(aliceAtBob->videoFrame()); }));

    // Alice stops before the messages are counted, so that the number of sent frames settles and
    // the confirmations can catch up.
    setRoomState(*alice, false, false);
    ASSERT_TRUE(testkit::waitUntil([&] { return !device.streaming(); }));
    // Both counts are taken on the server and read anew at each poll. With 10 frames sent, 9
    // confirmations are enough; with a single one, std::max() still asks for 1.
    const auto sent = [&] { return server.receivedMessageCount(csp::NetworkMessageType::TransmitSvcVideoFrameRequest); };
    const auto confirmed = [&] {
        return server.receivedMessageCount(csp::NetworkMessageType::SvcVideoFrameEventConfirmationCommand);
    };
    // Bob confirms what the server relays to him; a frame that reaches the server after
    // alice's stop is no longer relayed, so it alone may stay unconfirmed.
    ASSERT_TRUE(testkit::waitUntil([&] { return sent() > 0 && confirmed() >= std::max(1, sent() - 1); }))
        << sent() << " " << confirmed();
    // Every answer came back: nothing is left in transit.
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return static_cast<VideoStreamerImplOld *>(streamer->impl())->framesInTransit().isEmpty(); }));
}

// Nobody watches: the camera and the encoder run for the self view, nothing is sent.
TEST_F(CameraStreamingTest, WithoutAWatcherNothingIsSent)
{
    loginBoth();
    streamer = std::make_unique<VideoStreamer>(alice->viewContext(), nullptr);
    setRoomState(*alice, false, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));
    int selfViews = 0;
    QObject::connect(LocalCameraVideoFrameHolder::instance(alice->viewContext()),
                     &LocalCameraVideoFrameHolder::changed, [&] { ++selfViews; });
    // Twenty changes of the self view prove that frames passed through the streamer; without them,
    // a count of zero would say nothing.
    ASSERT_TRUE(streamUntil([&] { return selfViews >= 20; }));
    // Leaves time for a request that was sent by mistake to reach the server before the count is
    // read.
    testkit::processEventsFor(300);
    EXPECT_EQ(server.receivedMessageCount(csp::NetworkMessageType::TransmitVideoFrameRequest), 0);
}

// With the video echo on, alice's own frames come back to her; there is no self view.
TEST_F(CameraStreamingTest, TheVideoEchoShowsTheSenderItself)
{
    // The echo is switched on twice: in the client's config here, before the login, and in alice's
    // session settings through the argument below.
    setVideoEcho(true);
    loginBoth(true);
    setUseNewStreamer(false);
    streamer = std::make_unique<VideoStreamer>(alice->viewContext(), nullptr);
    setRoomState(*alice, false, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return device.streaming(); }));
    // Bob does not watch in this test, so a picture on alice's own user is one that came back to
    // her.
    CUser *me = alice->model()->userPool()->getOrCreateCUser(alice->model()->myUserId());
    ASSERT_TRUE(streamUntil([&] { return isRedLeftBlueRight(me->videoFrame()); }));
}

// Changing the settings rebuilds the streamer; a packet streamer of another codec
// sends that codec.
TEST_F(CameraStreamingTest, ChangedSettingsRebuildTheStreamer)
{
    loginBoth();
    streamer = std::make_unique<VideoStreamer>(alice->viewContext(), nullptr);
    // A QPointer becomes null when its object is destroyed. That shows the rebuild reliably,
    // whereas a new streamer could be allocated at the address of the old one.
    const QPointer<QObject> first = streamer->impl();
    VideoStreamerConfig section = VideoStreamerConfig::getFrom(alice->profile());
    section.setVideoCodingFormat(VideoCodingFormat::VP9);
    section.saveTo(alice->profile());
    ASSERT_TRUE(testkit::waitUntil([&] { return first.isNull(); }));
    ASSERT_NE(streamer->impl(), nullptr);

    setRoomState(*bob, true, false);
    ASSERT_TRUE(aliceSeesBobWatching());
    setRoomState(*alice, false, true);
    CUser *aliceAtBob = bob->model()->userPool()->getOrCreateCUser(alice->model()->myUserId());
    ASSERT_TRUE(streamUntil([&] { return isRedLeftBlueRight(aliceAtBob->videoFrame()); }));
    // Fetched again after the rebuild and while alice is streaming, because the encoder exists
    // only as long as the stream needs it.
    auto *impl = qobject_cast<VideoStreamerImpl *>(streamer->impl());
    ASSERT_NE(impl, nullptr);
    ASSERT_NE(impl->encoder(), nullptr);
    EXPECT_EQ(impl->encoder()->codecType(), av_media_kit::CodecType::VP9);
}
