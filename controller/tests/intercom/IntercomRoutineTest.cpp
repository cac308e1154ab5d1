/*
 * Runs a client against a test server and checks how intercom state, camera snapshots and layered
 * video travel between users. A room watched through the model makes the client announce a
 * summary, the server passes it on, and frames sent into that room come back as events that the
 * routine confirms and decodes into a user's picture. The tests observe this from two sides: the
 * message counts at the server and the users and handlers at the client. Since everything arrives
 * asynchronously, the summaries have to be in place before frames are sent, and each step is
 * awaited before the next one builds on it.
 */
#include "testkit/ClientProfile.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"

#include "Controller.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "Network.h"
#include "RoomPool.h"
#include "UserPool.h"
#include "core/Request.h"
#include "impl/IntercomInteractionRoutine.h"
#include "impl/VideoDecoderStreamHandler.h"
#include "impl/VideoFrameEventHandler.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "video/VideoFrameEvent.h"
#include "video_stream_kit/impl/VpxEncoder.h"

#include "VideoDecodeThread.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace csp = client_server_protocol;
using controller_impl::IntercomInteractionRoutine;
using testkit::ClientProfile;
using testkit::ServerFixture;

namespace {

// Left half red, right half blue.
QImage redBlue(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The whole picture is blue first, then the columns left of the middle are painted over. For
    // 320x240 these are x = 0 to 159.
    image.fill(QColor(20, 20, 220));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(220, 20, 20));
    return image;
}

// Samples one pixel in the middle of each half, for 320x240 at (80, 120) and (240, 120), far from
// the colour edge where compression blurs most. The limits of 150 and 80 leave room around the
// painted 220 and 20 for lossy coding. Green is not checked, and a null picture counts as no
// match.
bool isRedLeftBlueRight(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb left = image.pixel(image.width() / 4, image.height() / 2);
    const QRgb right = image.pixel(image.width() * 3 / 4, image.height() / 2);
    return qRed(left) > 150 && qBlue(left) < 80 && qBlue(right) > 150 && qRed(right) < 80;
}

// Layered VP9 frames of the red and blue picture, as a camera streamer sends them.
class LayeredFrames
{
public:
    LayeredFrames()
    {
        // The size given here has to match the pictures that next() draws.
        m_encoder.configure(video_stream_kit_impl::VideoFramesEncoderConfig(
            VideoCodecType::VP9, QSize(320, 240), video_stream_kit_impl::FrameRate(15, 1), 400, 30, true, false));
    }

    // Encodes the same picture again under the next sequence number, starting at 1, and repacks
    // the first encoded result with all its layers. The encoder keeps its state between calls, so
    // later frames may depend on earlier ones and the order of sending matters. If the encoder
    // yields nothing, a default frame is returned and the sequence number is still used up.
    SvcVideoFrame next()
    {
        QList<EncodedVideoFrame> out;
        m_encoder.encodeFrame(VideoFrame(++m_sequence, redBlue(QSize(320, 240))), &out);
        if (out.isEmpty())
            return SvcVideoFrame();
        QList<SvcVideoFrameLayer> layers;
        for (const EncodedVideoFrameSVCLayer &layer : out.first().layers)
            layers.append(SvcVideoFrameLayer(layer.resolution, int(layer.bitrate), layer.data));
        return SvcVideoFrame(int(out.first().sequenceNumber), out.first().isKeyFrame, layers,
                             out.first().originalFrameSize);
    }

private:
    video_stream_kit_impl::VpxEncoder m_encoder;
    quint32 m_sequence = 0;
};

class IntercomRoutineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        // The id is looked up by name, so the tests do not depend on the order in which rooms were
        // created. A failed assertion here keeps the test body from running.
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = 'General'"));
        ASSERT_FALSE(rows.isEmpty());
        general = rows.first().first().toLongLong();
    }

    // Finds the routine as a QObject descendant of the controller, so it gives null if the
    // controller has none. The controller keeps ownership.
    IntercomInteractionRoutine *routineOf(ClientProfile &profile)
    {
        return profile.controller()->findChild<IntercomInteractionRoutine *>();
    }

    // Bob watches General through his model, which the routine announces.
    void watchGeneral(ClientProfile &profile)
    {
        MasterIntercomState state;
        state.setWatchVideoEnabled(true);
        profile.model()->roomPool()->getOrCreateCRoom(general)->setMasterIntercomState(state);
    }

    // Logs alice in and announces that she streams to General, returning null if the login fails.
    // The answer is awaited so that the server has handled her summary before a test sends frames.
    // The check is an EXPECT because gtest's fatal assertions need a function returning void.
    std::unique_ptr<testkit::ProtocolClient> streamingAlice()
    {
        auto alice = server.loggedInClient(QStringLiteral("alice"));
        if (!alice)
            return alice;
        alice->send(csp::SetUserIntercomSummaryRequest(csp::Request::nextRequestId(), {}, {}, {}, {general}));
        EXPECT_TRUE(alice->waitFor<csp::SetUserIntercomSummaryResponse>());
        return alice;
    }

    ServerFixture server;
    qint64 general = -1;
};

} // namespace

// The summary of my state goes out when it changes, and with every chart answer the
// client asks for all summaries and re-announces its own.
TEST_F(IntercomRoutineTest, MyStateIsAnnouncedAndEverybodysSummaryKept)
{
    ClientProfile bob(server, QStringLiteral("bob"));
    ASSERT_TRUE(bob.loginAndWaitForFirstSync());
    EXPECT_GE(server.receivedMessageCount(csp::NetworkMessageType::UserIntercomSummariesRequest), 1);
    // The login has already caused announcements, so their number is taken as a baseline and the
    // change below is measured against it.
    const int setsBefore = server.receivedMessageCount(csp::NetworkMessageType::SetUserIntercomSummaryRequest);
    EXPECT_GE(setsBefore, 1);

    watchGeneral(bob);
    ASSERT_TRUE(testkit::waitUntil([&] {
        // Equality makes a second announcement visible: if the count jumps past the baseline plus
        // one, the wait never succeeds.
        return server.receivedMessageCount(csp::NetworkMessageType::SetUserIntercomSummaryRequest) == setsBefore + 1;
    }));
    // The server tells everybody, bob too; his own runtime user then has the summary.
    const qint64 bobId = bob.model()->myUserId();
    ASSERT_TRUE(testkit::waitUntil([&] {
        return bob.model()->userPool()->getOrCreateCUser(bobId)->userIntercomSummary().roomIdsToReceiveCameraFrom()
            == FlatSet<long long>{general};
    }));

    auto alice = streamingAlice();
    ASSERT_TRUE(alice);
    // The summary of another user arrives by the same path but fills the list of rooms streamed
    // to, while bob's own change concerned the list of rooms received from.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return bob.model()->userPool()->getOrCreateCUser(alice->userId())->userIntercomSummary()
                   .roomIdsToStreamCameraTo()
            == FlatSet<long long>{general};
    }));
}

TEST_F(IntercomRoutineTest, CameraSnapshotsAreStoredAndWithdrawn)
{
    ClientProfile bob(server, QStringLiteral("bob"));
    ASSERT_TRUE(bob.loginAndSync());
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    CUser *aliceUser = bob.model()->userPool()->getOrCreateCUser(alice->userId());

    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before the image is saved into it; the bytes end up in
    // png, which is sent twice below.
    buffer.open(QIODevice::WriteOnly);
    redBlue(QSize(40, 30)).save(&buffer, "PNG");
    alice->send(csp::CameraSnapshotBroadcast(alice->userId(), png));
    ASSERT_TRUE(testkit::waitUntil([&] { return !aliceUser->cameraSnapshot().isNull(); }));
    EXPECT_TRUE(isRedLeftBlueRight(aliceUser->cameraSnapshot()));

    testkit::LogCapture log;
    // Bytes that are no image clear the snapshot instead of leaving the previous one on display,
    // and the failure is logged.
    alice->send(csp::CameraSnapshotBroadcast(alice->userId(), QByteArray("no picture")));
    ASSERT_TRUE(testkit::waitUntil([&] { return aliceUser->cameraSnapshot().isNull(); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot create QImage")));

    // The valid picture is restored first. Without it the snapshot would still be null from the
    // bad bytes, and the wait after the empty broadcast would succeed at once without proving
    // anything.
    alice->send(csp::CameraSnapshotBroadcast(alice->userId(), png));
    ASSERT_TRUE(testkit::waitUntil([&] { return !aliceUser->cameraSnapshot().isNull(); }));
    alice->send(csp::CameraSnapshotBroadcast(alice->userId(), QByteArray()));
    ASSERT_TRUE(testkit::waitUntil([&] { return aliceUser->cameraSnapshot().isNull(); }));
}

// Layered frames of a sender are confirmed one by one, decoded by one handler per
// sender and shown as the sender's video picture.
TEST_F(IntercomRoutineTest, LayeredVideoOfAWatchedRoomBecomesTheSendersPicture)
{
    ClientProfile bob(server, QStringLiteral("bob"));
    ASSERT_TRUE(bob.loginAndSync());
    watchGeneral(bob);
    auto alice = streamingAlice();
    ASSERT_TRUE(alice);
    // Bob's own summary coming back shows that the server knows he watches General. Frames sent
    // earlier might not reach him, and the final comparison of confirmations with sent frames
    // would then fail.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return bob.model()->userPool()->getOrCreateCUser(bob.model()->myUserId())->userIntercomSummary()
                   .roomIdsToReceiveCameraFrom()
                   .contains(general);
    }));

    CUser *aliceUser = bob.model()->userPool()->getOrCreateCUser(alice->userId());
    LayeredFrames frames;
    int sent = 0;
    // The condition itself drives the stream: each poll sends one frame and runs the event loop
    // for 30 ms until the picture appears. After 60 frames it stops sending and only keeps
    // checking until the 30 seconds are over.
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            if (sent < 60) {
                alice->send(csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), frames.next()));
                ++sent;
                testkit::processEventsFor(30);
            }
            return isRedLeftBlueRight(aliceUser->videoFrame());
        },
        30000));
    EXPECT_EQ(aliceUser->videoFrame().size(), QSize(320, 240));
    // However many frames were needed, there is a single handler, and its key is the sender's id.
    EXPECT_EQ(routineOf(bob)->videoDecoderStreamHandlers().size(), 1);
    EXPECT_TRUE(routineOf(bob)->videoDecoderStreamHandlers().contains(alice->userId()));
    // Every frame sent must be confirmed, including those that came before the first visible
    // picture.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return server.receivedMessageCount(csp::NetworkMessageType::SvcVideoFrameEventConfirmationCommand) == sent;
    }));
}

// My own layered frames come back only with the server's echo; the routine confirms
// them and shows them only while my echo setting is on.
TEST_F(IntercomRoutineTest, MyOwnLayeredFramesAreShownOnlyWithTheEcho)
{
    ClientProfile bob(server, QStringLiteral("bob"));
    // The echo is switched on before the login, so the session starts with it and the server
    // returns bob's own frames.
    bob.needs().m_sessionSettings = UserSessionDiagnosticSettings(false, false, true);
    ASSERT_TRUE(bob.loginAndSync());
    const qint64 bobId = bob.model()->myUserId();
    CUser *me = bob.model()->userPool()->getOrCreateCUser(bobId);
    LayeredFrames frames;

    // The host turned the echo off, the server has not heard yet: confirmed, not shown.
    bob.needs().m_sessionSettings = UserSessionDiagnosticSettings(false, false, false);
    for (int i = 0; i < 5; ++i)
        bob.network()->sendToServer(csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), frames.next()));
    // Five confirmations prove that the frames came back and were handled. Only then do the
    // missing handler and the missing picture mean that the routine held them back, and not that
    // nothing had arrived yet.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return server.receivedMessageCount(csp::NetworkMessageType::SvcVideoFrameEventConfirmationCommand) == 5;
    }));
    EXPECT_TRUE(routineOf(bob)->videoDecoderStreamHandlers().isEmpty());
    EXPECT_TRUE(me->videoFrame().isNull());

    // Only the local setting changes, without a new login. The encoder continues its stream at
    // frame 6 although the first five were never decoded, so the picture may need several frames
    // to appear, hence the loop.
    bob.needs().m_sessionSettings = UserSessionDiagnosticSettings(false, false, true);
    int sent = 0;
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            if (sent < 60) {
                bob.network()->sendToServer(
                    csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), frames.next()));
                ++sent;
                testkit::processEventsFor(30);
            }
            return isRedLeftBlueRight(me->videoFrame());
        },
        30000));
}

// A layered stream that never decodes ends its handler 30 to 40 s after it began; the
// next frame starts a new one.
TEST_F(IntercomRoutineTest, AnUndecodableLayeredStreamExpires)
{
    // Declared before the client so that the fake time is in place when the client and its timers
    // are created.
    testkit::FakeClocks clocks;
    ClientProfile bob(server, QStringLiteral("bob"));
    ASSERT_TRUE(bob.loginAndSync());
    watchGeneral(bob);
    auto alice = streamingAlice();
    ASSERT_TRUE(alice);
    ASSERT_TRUE(testkit::waitUntil([&] {
        return bob.model()->userPool()->getOrCreateCUser(bob.model()->myUserId())->userIntercomSummary()
                   .roomIdsToReceiveCameraFrom()
                   .contains(general);
    }));
    // Well formed as a message, with one layer and the key frame flag set, but its 50 equal bytes
    // are no video data. It therefore reaches the handler and fails only in decoding.
    const SvcVideoFrame garbage(1, true, {SvcVideoFrameLayer(QSize(160, 120), 100, QByteArray(50, '\x5a'))},
                                QSize(160, 120));
    IntercomInteractionRoutine *routine = routineOf(bob);
    alice->send(csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), garbage));
    ASSERT_TRUE(testkit::waitUntil([&] { return routine->videoDecoderStreamHandlers().size() == 1; }));
    // Kept to compare identity after the second frame.
    const auto first = routine->videoDecoderStreamHandlers().first();
    alice->send(csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), garbage));
    // Waits for the second confirmation, since the handler count is 1 before and after and could
    // not tell whether that frame has arrived.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return server.receivedMessageCount(csp::NetworkMessageType::SvcVideoFrameEventConfirmationCommand) == 2;
    }));
    EXPECT_EQ(routine->videoDecoderStreamHandlers().first(), first); // reused

    // After the steps to 10, 20 and 30 s the handler must still exist. The events run after each
    // step give timers that have come due a chance to act before the check.
    for (int step = 0; step < 3; ++step) {
        clocks.advance(10000);
        testkit::processEventsFor(20);
        ASSERT_EQ(routine->videoDecoderStreamHandlers().size(), 1) << step;
    }
    // This step brings the total to 40 s, the upper end of the allowed span, so the handler must
    // go now.
    clocks.advance(10000);
    ASSERT_TRUE(testkit::waitUntil([&] { return routine->videoDecoderStreamHandlers().isEmpty(); }));

    alice->send(csp::TransmitSvcVideoFrameRequest(csp::Request::nextRequestId(), garbage));
    // The list was empty just before, so one entry can only be a newly created handler.
    ASSERT_TRUE(testkit::waitUntil([&] { return routine->videoDecoderStreamHandlers().size() == 1; }));
}
