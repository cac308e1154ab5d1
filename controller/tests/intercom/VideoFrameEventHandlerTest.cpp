/*
 * Feeds real H.264 packets to one VideoFrameEventHandler and checks when it creates a decode
 * thread, what picture reaches the sender's CUser and when the handler goes away. h264Packets
 * encodes a two-coloured image, eventOf wraps a packet as a network event, and the test passes
 * these events to the handler in steps. The steps build on the state the earlier ones left, so
 * their order matters.
 */
#include "testkit/ClientProfile.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"

#include "Model.h"
#include "UserPool.h"
#include "VideoDecodeThread.h"
#include "VideoEncodeThread.h"
#include "VideoFrameData.h"
#include "impl/VideoFrameEventHandler.h"
#include "video/VideoFrameEvent.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace csp = client_server_protocol;
using controller_impl::VideoFrameEventHandler;

namespace {

// The halves differ in colour so that a blank or mirrored decoded picture fails the pixel checks
// in the test.
QImage redBlue(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 20, 220));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(220, 20, 20));
    return image;
}

// H.264 packets of the red and blue picture, made by the media kit's encoder.
std::vector<av_media_kit::VideoPacket> h264Packets(int count)
{
    std::vector<av_media_kit::VideoPacket> packets;
    av_media_kit::VideoEncodeThread encoder(av_media_kit::CodecType::H264,
                                            av_media_kit::VideoEncoderConfig(25, QSize(160, 120)), nullptr);
    QObject::connect(&encoder, &av_media_kit::VideoEncodeThread::videoPacketsEncoded,
                     [&](const std::vector<av_media_kit::VideoPacket> &out) {
                         packets.insert(packets.end(), out.begin(), out.end());
                     });
    // Timestamps step by 40, which fits the 25 frames per second of the config. Frame 0 alone
    // passes true as the last argument; the test needs packet 0 to be a key frame and packet 1 not
    // to be one.
    for (int i = 0; i < count; ++i)
        encoder.encode(av_media_kit::VideoFrame(av_media_kit::VideoFrameData::createFrom(redBlue(QSize(160, 120))),
                                                i * 40, i == 0));
    // Up to three packets may be missing at the end, so 9 of 12 are enough. A count below 3 would
    // go negative and wrap to a huge size_t, and the wait could then not succeed.
    testkit::waitUntil([&] { return packets.size() >= size_t(count - 3); }, 20000);
    return packets;
}

csp::VideoFrameEvent eventOf(qint64 sender, const av_media_kit::VideoPacket &packet,
                             VideoCodingFormat format = VideoCodingFormat::H264)
{
    return csp::VideoFrameEvent(sender, OmbrixVideoFrame(format, packet.m_data, packet.m_streamIndex,
                                                         packet.m_isKeyFrame, packet.m_duration, packet.m_pts,
                                                         packet.m_dts, packet.m_timeBase,
                                                         packet.m_extraDataList.toByteArray()));
}

} // namespace

TEST(VideoFrameEventHandlerTest, DecodingStartsAtAKeyFrameAndFollowsTheCodec)
{
    testkit::FakeClocks clocks;
    testkit::ServerFixture server;
    testkit::ClientProfile bob(server, QStringLiteral("bob"));
    const std::vector<av_media_kit::VideoPacket> packets = h264Packets(12);
    ASSERT_GE(packets.size(), 6u);
    ASSERT_TRUE(packets[0].m_isKeyFrame);
    ASSERT_FALSE(packets[1].m_isKeyFrame);

    const qint64 sender = 4242;
    QObject parent;
    // The QPointer turns null when the handler is deleted, which is how the end of the test sees
    // that it is gone.
    QPointer<VideoFrameEventHandler> handler = new VideoFrameEventHandler(bob.model(), sender, &parent);
    CUser *user = bob.model()->userPool()->getOrCreateCUser(sender);

    handler->handle(eventOf(sender, packets[1])); // no key frame yet
    EXPECT_EQ(handler->decodeThread(), nullptr);
    testkit::LogCapture log;
    // This is a key frame, so the unknown codec is the sole reason that no thread appears.
    handler->handle(eventOf(sender, packets[0], VideoCodingFormat::fromInt(0)));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unsupported codec: 0")));
    EXPECT_EQ(handler->decodeThread(), nullptr);

    for (const av_media_kit::VideoPacket &packet : packets)
        handler->handle(eventOf(sender, packet));
    ASSERT_NE(handler->decodeThread(), nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return !user->videoFrame().isNull(); }, 20000));
    const QImage picture = user->videoFrame();
    EXPECT_EQ(picture.size(), QSize(160, 120));
    // Both samples lie in the middle of a half. The limit of 150 leaves room for coding loss from
    // the original 220.
    EXPECT_GT(qRed(picture.pixel(40, 60)), 150);
    EXPECT_GT(qBlue(picture.pixel(120, 60)), 150);

    // Another codec drops the thread; its first packet is no key frame, so none follows.
    handler->handle(eventOf(sender, packets[2], VideoCodingFormat::VP9));
    EXPECT_EQ(handler->decodeThread(), nullptr);

    // A null event clears the picture; ten quiet seconds end the handler.
    handler->handle(csp::VideoFrameEvent());
    EXPECT_TRUE(user->videoFrame().isNull());
    // 9000 ms is short of the ten seconds; another 1500 makes 10500 and passes them.
    clocks.advance(9000);
    testkit::processEventsFor(20);
    EXPECT_FALSE(handler.isNull());
    clocks.advance(1500);
    ASSERT_TRUE(testkit::waitUntil([&] { return handler.isNull(); }));
}
