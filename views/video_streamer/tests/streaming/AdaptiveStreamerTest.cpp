#include "impl/VideoStreamerConfig.h"
#include "impl/VideoStreamerImpl.h"
#include "impl/VideoStreamerImplOld.h"

#include "Network.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video_stream_kit/VideoStreamEncoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace csp = client_server_protocol;
using namespace video_streamer_impl;

namespace {

std::atomic<qint64> s_now{1'700'000'000'000};

qint64 manualNow()
{
    return s_now.load();
}

EncodedVideoFrame threeLayerFrame(quint32 sequence)
{
    return EncodedVideoFrame(VideoCodecType::VP9, sequence, QSize(1280, 720),
                             {EncodedVideoFrameSVCLayer(QSize(320, 180), 71, "base"),
                              EncodedVideoFrameSVCLayer(QSize(640, 360), 285, "middle"),
                              EncodedVideoFrameSVCLayer(QSize(1280, 720), 1142, "top")},
                             sequence == 1);
}

// The layered streamer of a profile that is not logged in (requests are dropped by the
// network), driven by hand: frames "encoded", answers "received", time on a manual clock.
class AdaptiveStreamerTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        config()->registerProfileConfigSection(VideoStreamerConfig());
        VideoStreamerImplOld::setClockForTesting(&manualNow);
        profile = std::make_unique<testkit::ViewClientProfile>(server, QStringLiteral("alice"), config());
        streamer = std::make_unique<VideoStreamerImplOld>(profile->viewContext(), nullptr);
    }

    void TearDown() override
    {
        streamer.reset();
        profile.reset();
        VideoStreamerImplOld::setClockForTesting(nullptr);
        ConfigFixture::TearDown();
    }

    // One frame sent now, and its answer with the server time given.
    void sendAndAnswer(qint64 serverTime)
    {
        streamer->onFrameEncoded(threeLayerFrame(++sequence));
        const auto &inTransit = streamer->framesInTransit();
        ASSERT_FALSE(inTransit.isEmpty());
        streamer->onNetworkMessage(csp::TransmitSvcVideoFrameResponse(inTransit.last().requestId, serverTime));
    }

    testkit::ServerFixture server;
    std::unique_ptr<testkit::ViewClientProfile> profile;
    std::unique_ptr<VideoStreamerImplOld> streamer;
    quint32 sequence = 0;
};

} // namespace

TEST_F(AdaptiveStreamerTest, TheTrendStartsAtThe32ndAnswerAndDrivesTheLayers)
{
    // Sent every 50 ms, received every 100 ms: a queue builds up.
    qint64 server = 5'000;
    for (int i = 0; i < 31; ++i) {
        s_now += 50;
        sendAndAnswer(server += 100);
    }
    EXPECT_EQ(streamer->timings().size(), 31);
    EXPECT_DOUBLE_EQ(streamer->delayTrend(), 0.0);
    s_now += 50;
    sendAndAnswer(server += 100);
    EXPECT_DOUBLE_EQ(streamer->delayTrend(), 1.0); // (3100 - 1550) / 1550
    EXPECT_DOUBLE_EQ(streamer->averageFrameIntervalMs(), 50.0);
    EXPECT_EQ(streamer->skippedLayersCount(), 0);

    // The 33rd answer decides; the first decrease waits for 3 s since the start.
    s_now += 3000;
    sendAndAnswer(server += 100);
    EXPECT_EQ(streamer->timings().size(), 32);
    EXPECT_EQ(streamer->skippedLayersCount(), 1);
    s_now += 100;
    sendAndAnswer(server += 100);
    EXPECT_EQ(streamer->skippedLayersCount(), 1); // within 3 s of the last step
    s_now += 3000;
    sendAndAnswer(server += 100);
    EXPECT_EQ(streamer->skippedLayersCount(), 2);

    // Calm again: nothing rises within 10 s of the last request to decrease.
    for (int i = 0; i < 100; ++i) {
        s_now += 50;
        sendAndAnswer(server += 50);
    }
    EXPECT_EQ(streamer->skippedLayersCount(), 2);
    for (int i = 0; i < 300 && streamer->skippedLayersCount() == 2; ++i) {
        s_now += 50;
        sendAndAnswer(server += 50);
    }
    EXPECT_EQ(streamer->skippedLayersCount(), 1);
    EXPECT_LT(streamer->delayTrend(), 0.1);
}

TEST_F(AdaptiveStreamerTest, FramesInTransitBoundTheSending)
{
    testkit::LogCapture log;
    for (int i = 0; i < 30; ++i)
        streamer->onFrameEncoded(threeLayerFrame(++sequence));
    EXPECT_EQ(streamer->framesInTransit().size(), 30);
    streamer->onFrameEncoded(threeLayerFrame(++sequence)); // 30 in transit: still sent
    EXPECT_EQ(streamer->framesInTransit().size(), 31);
    streamer->onFrameEncoded(threeLayerFrame(++sequence)); // 31: dropped
    EXPECT_EQ(streamer->framesInTransit().size(), 31);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("ENCODED VIDEO FRAME DROPPED (in progress: 31)")));

    // An answer to nothing in transit changes nothing.
    streamer->onNetworkMessage(csp::TransmitSvcVideoFrameResponse(-12345, 1));
    EXPECT_EQ(streamer->framesInTransit().size(), 31);
    EXPECT_TRUE(streamer->timings().isEmpty());

    // Lost answers expire after 5 s instead of stalling the video for good.
    s_now += 5001;
    streamer->onFrameEncoded(threeLayerFrame(++sequence));
    EXPECT_EQ(streamer->framesInTransit().size(), 1);

    streamer->onNetworkStateChanged();
    EXPECT_TRUE(streamer->framesInTransit().isEmpty());
}

TEST_F(AdaptiveStreamerTest, QualityLevelsAndSizeModels)
{
    VideoStreamEncoderConfig config;
    const QList<std::pair<QSize, quint32>> expected = {
        {QSize(640, 360), 750}, {QSize(320, 180), 375}, {QSize(213, 120), 187}, {QSize(214, 120), 128}}; // 107 x 60 covers 160 x 120 at 214 x 120
    for (const auto &[size, bitrate] : expected) {
        streamer->nextQualityLevelConfig(false, &config);
        EXPECT_EQ(config.m_frameSize, size);
        EXPECT_EQ(config.m_targetBitrate, bitrate);
        EXPECT_EQ(config.m_codecType, VideoCodecType::VP9);
        EXPECT_TRUE(config.m_isSvcEnabled);
        ASSERT_TRUE(streamer->encoder()->setConfig(config));
    }
    streamer->nextQualityLevelConfig(true, &config);
    EXPECT_EQ(config.m_frameSize, QSize(428, 240));
    EXPECT_EQ(config.m_targetBitrate, 256u);
    streamer->encoder()->setConfig(VideoStreamerImplOld::maxConfig());
    streamer->nextQualityLevelConfig(true, &config);
    EXPECT_EQ(config, VideoStreamerImplOld::maxConfig());

    // At 50 ms per frame (the configured 20 per second).
    EXPECT_EQ(streamer->minBitrateForFrameSize(QSize(1280, 720)), 1266);
    EXPECT_EQ(streamer->minBitrateForFrameSize(QSize(160, 90)), 128);
    EXPECT_EQ(streamer->minBitrateForFrameSize(QSize(4000, 4000)), 2048);
    EXPECT_EQ(streamer->frameSizeForBitrate(1266), QSize(960, 540)); // 719 lines: down to the ladder's 540
    EXPECT_EQ(streamer->frameSizeForBitrate(1300), QSize(1280, 720));
    EXPECT_EQ(streamer->frameSizeForBitrate(100000), QSize(1280, 720));
    EXPECT_EQ(streamer->frameSizeForBitrate(0), QSize(160, 90));
}

// With no interval measured, the frame rate stands in for it.
TEST_F(AdaptiveStreamerTest, AZeroIntervalCountsAsTheFrameRate)
{
    streamer->resetStats();
    EXPECT_DOUBLE_EQ(streamer->averageFrameIntervalMs(), 0.0);
    EXPECT_EQ(streamer->minBitrateForFrameSize(QSize(1280, 720)), 1266);
    // Frames sent within one millisecond keep the trend finite.
    for (int i = 0; i < 40; ++i)
        sendAndAnswer(10'000);
    EXPECT_TRUE(std::isfinite(streamer->delayTrend()));
}

// After an encoder error the default streamer starts again later, waiting longer after
// each further error, up to 30 s.
TEST(VideoStreamerRestartTest, EncoderErrorsBackOff)
{
    testkit::FakeClocks clocks;
    testkit::ServerFixture server;
    class Fixture : public testkit::ConfigFixture
    {
    public:
        void TestBody() override {}
        using ConfigFixture::config;
        using ConfigFixture::SetUp;
        using ConfigFixture::TearDown;
    } configFixture;
    configFixture.SetUp();
    configFixture.config()->registerProfileConfigSection(VideoStreamerConfig());
    {
        testkit::ViewClientProfile alice(server, QStringLiteral("alice"), configFixture.config());
        VideoStreamerImpl streamer(alice.viewContext(), nullptr);
        QList<int> delays;
        for (int i = 0; i < 7; ++i) {
            delays.append(streamer.nextRestartDelayMs());
            streamer.onVideoEncoderErrorOccured();
        }
        EXPECT_EQ(delays, (QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    }
    configFixture.TearDown();
}
