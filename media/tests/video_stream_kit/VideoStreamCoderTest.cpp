#include "TestPictures.h"

#include "video_stream_kit/VideoStreamDecoder.h"
#include "video_stream_kit/VideoStreamEncoder.h"
#include "video_stream_kit/impl/VideoFramesDecoder.h"
#include "video_stream_kit/impl/VideoFramesEncoder.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace video_stream_kit_impl;
using namespace video_stream_test;

namespace {

// A codec whose encode waits until the test lets it go; it emits what it gets.
class GatedEncoder : public VideoFramesEncoder
{
public:
    // Both semaphores belong to the test and are only pointed to, so they have to outlive any
    // encoding done here.
    GatedEncoder(VideoCodecType type, QSemaphore *entered, QSemaphore *gate)
        : m_type(type)
        , m_entered(entered)
        , m_gate(gate)
    {
    }
    bool isValid() const override { return true; }
    VideoCodecType codecType() const override { return m_type; }
    bool configure(const VideoFramesEncoderConfig &config) override
    {
        m_config = config;
        // The hook is optional and runs on every configure call, which lets a test count them.
        if (onConfigure)
            onConfigure();
        return true;
    }
    VideoFramesEncoderConfig config() const override { return m_config; }
    void forceKeyFrame() override {}
    EncoderResult encodeFrame(const VideoFrame &frame, QList<EncodedVideoFrame> *out) override
    {
        // Cleared first, so a call that fails leaves no frames of an earlier one behind.
        out->clear();
        // Signals before waiting, so a test that acquires this semaphore knows a frame has left
        // the queue and is inside the codec.
        m_entered->release();
        // Waits for the gate, or gives up when the encoder stops.
        while (!m_gate->tryAcquire(1, 10)) {
            // The 10 ms limit on the wait is what brings the loop here; a plain acquire would
            // sleep until the gate opens and never notice the request.
            if (QThread::currentThread()->isInterruptionRequested())
                return Failure;
        }
        // The layer is a mere filler; what the tests look at is the sequence number.
        out->append(EncodedVideoFrame(m_type, frame.sequenceNumber, frame.frameImage.size(),
                                      {EncodedVideoFrameSVCLayer(QSize(1, 1), 1, "x")}, false));
        return Success;
    }

    // Has to be set before the codec is handed over, as the factory in the config test does, or
    // the first configure call goes uncounted.
    std::function<void()> onConfigure;

private:
    VideoCodecType m_type;
    VideoFramesEncoderConfig m_config;
    QSemaphore *m_entered;
    QSemaphore *m_gate;
};

// The same settings serve both codecs: the codec swap test changes just the type.
VideoStreamEncoderConfig vp9StreamConfig(QSize size = QSize(320, 240))
{
    return VideoStreamEncoderConfig(VideoCodecType::VP9, size, 15, 500, 2000, true, false);
}

} // namespace

TEST(VideoStreamEncoderTest, ConfigValuesAreHeldInRange)
{
    struct Case
    {
        double rate;
        quint32 bitrate;
        double heldRate;
        quint32 heldBitrate;
    } cases[] = {
        {60, 1, 30, 4},
        {-5, 50000, 30, 20000},
        {0, 500, 0.001, 500},
        {12.5, 4, 12.5, 4},
    };
    // The constructor limits the values itself. A bitrate of 1 is raised to 4 and one of 50000
    // lowered to 20000. A rate of 60 is lowered to 30, zero becomes 0.001, but a negative rate
    // gives the upper limit of 30.
    for (const Case &c : cases) {
        const VideoStreamEncoderConfig config(VideoCodecType::VP9, QSize(2, 2), c.rate, c.bitrate, -1, false, false);
        EXPECT_DOUBLE_EQ(config.m_frameRate, c.heldRate) << c.rate;
        EXPECT_EQ(config.m_targetBitrate, c.heldBitrate) << c.bitrate;
    }
    EXPECT_FALSE(VideoStreamEncoderConfig().isValid());
    VideoStreamEncoderConfig a = vp9StreamConfig();
    VideoStreamEncoderConfig b = a;
    // Rates are compared with a tolerance: a relative difference of 1e-14 counts as equal, one of
    // 1e-9 does not.
    b.m_frameRate = a.m_frameRate * (1 + 1e-14);
    EXPECT_EQ(a, b);
    b.m_frameRate = a.m_frameRate * (1 + 1e-9);
    EXPECT_NE(a, b);
}

TEST(VideoStreamEncoderTest, SetConfigRefusesInvalidAndIgnoresEqualConfigs)
{
    std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
    const VideoStreamEncoderConfig initial = encoder->config();
    EXPECT_EQ(initial, VideoStreamEncoderConfig(VideoCodecType::VP9, QSize(480, 360), 15, 512, 2000, true, false));
    testkit::LogCapture log;
    VideoStreamEncoderConfig noWidth = initial;
    // A refused config must leave the current one in place, which is compared below.
    noWidth.m_frameSize = QSize(0, 360);
    EXPECT_FALSE(encoder->setConfig(noWidth));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid config:")));
    EXPECT_EQ(encoder->config(), initial);

    // A running encoder hands a new config to its codec, an equal one not.
    QSemaphore entered;
    QSemaphore gate;
    int configured = 0;
    // While this object exists, the encoder gets its codec from the lambda. The lambda returns a
    // new codec for each call.
    VideoFramesEncoder::FactoryOverride factory([&](VideoCodecType type) {
        auto *codec = new GatedEncoder(type, &entered, &gate);
        codec->onConfigure = [&configured] { ++configured; };
        return codec;
    });
    ASSERT_TRUE(encoder->start());
    EXPECT_EQ(configured, 1);
    VideoStreamEncoderConfig nearlySame = initial;
    // An equal config is accepted, so the call returns true, but it must not reach the codec: the
    // count stays at 1.
    nearlySame.m_frameRate *= 1 + 1e-14;
    EXPECT_TRUE(encoder->setConfig(nearlySame));
    EXPECT_EQ(configured, 1);
    VideoStreamEncoderConfig other = initial;
    // A real change, here the bitrate from 512 to 600, brings the second configure call.
    other.m_targetBitrate = 600;
    EXPECT_TRUE(encoder->setConfig(other));
    EXPECT_EQ(configured, 2);
    EXPECT_EQ(encoder->config(), other);
}

TEST(VideoStreamEncoderTest, ABlockedWorkerKeepsTheTwentyNewestFrames)
{
    QSemaphore entered;
    QSemaphore gate;
    VideoFramesEncoder::FactoryOverride factory(
        [&](VideoCodecType type) { return new GatedEncoder(type, &entered, &gate); });
    std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
    // Frames are refused until the encoder has been started.
    EXPECT_FALSE(encoder->enqueueFrame(VideoFrame(1, redBluePicture(QSize(8, 8)))));
    ASSERT_TRUE(encoder->start());
    QList<quint32> encodedNumbers;
    // With a direct connection the lambda runs at the emit itself, without waiting for an event
    // loop.
    QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, encoder.get(),
                     [&](const EncodedVideoFrame &frame) { encodedNumbers.append(frame.sequenceNumber); },
                     Qt::DirectConnection);

    // This frame occupies the worker. It has to be in the codec before the others are queued, or
    // it would take up a place in the queue and be among the frames dropped.
    ASSERT_TRUE(encoder->enqueueFrame(VideoFrame(100, redBluePicture(QSize(8, 8)))));
    ASSERT_TRUE(entered.tryAcquire(1, 10000)); // the worker holds frame 100
    testkit::LogCapture log;
    // The queue holds 20, so 25 frames push out the five oldest, 1 to 5, each with its own log
    // line.
    for (quint32 n = 1; n <= 25; ++n)
        ASSERT_TRUE(encoder->enqueueFrame(VideoFrame(n, redBluePicture(QSize(8, 8)))));
    EXPECT_EQ(log.messages(QtCriticalMsg).filter(QStringLiteral("Skipping video frame:")).size(), 5);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Skipping video frame: VideoFrame[sequenceNumber=1,")));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Skipping video frame: VideoFrame[sequenceNumber=5,")));

    // Far more permits than frames, so the gate no longer holds anything back.
    gate.release(1000);
    // The permit for frame 100 was taken above, so 20 more mean that all the queued frames reached
    // the codec.
    ASSERT_TRUE(testkit::waitUntil([&] { return entered.available() >= 20; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return encodedNumbers.size() == 21; }));
    // Frame 100 comes first, then 6 to 25 in their original order: 21 numbers.
    QList<quint32> expected{100};
    for (quint32 n = 6; n <= 25; ++n)
        expected.append(n);
    EXPECT_EQ(encodedNumbers, expected);
}

TEST(VideoStreamEncoderTest, StopDiscardsQueuedFrames)
{
    QSemaphore entered;
    QSemaphore gate;
    VideoFramesEncoder::FactoryOverride factory(
        [&](VideoCodecType type) { return new GatedEncoder(type, &entered, &gate); });
    std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
    ASSERT_TRUE(encoder->start());
    std::atomic<int> encoded{0};
    QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, encoder.get(),
                     [&](const EncodedVideoFrame &) { ++encoded; }, Qt::DirectConnection);
    for (quint32 n = 1; n <= 5; ++n)
        encoder->enqueueFrame(VideoFrame(n, redBluePicture(QSize(8, 8))));
    ASSERT_TRUE(entered.tryAcquire(1, 10000)); // frame 1 is in the codec, four wait
    // The gate opens only after the stop. Frames that survived it could now pass through the codec
    // and would be counted.
    encoder->stop();
    gate.release(100);
    // Gives late signals a chance to arrive before the count is read.
    testkit::processEventsFor(50);
    EXPECT_EQ(encoded.load(), 0);
    EXPECT_EQ(entered.available(), 0); // the waiting frames never reached the codec
    EXPECT_FALSE(encoder->isStarted());
    EXPECT_FALSE(encoder->enqueueFrame(VideoFrame(9, redBluePicture(QSize(8, 8)))));
}

TEST(VideoStreamCoderTest, VP9StreamRoundTripAndCodecSwap)
{
    std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
    std::unique_ptr<VideoStreamDecoder> decoder(VideoStreamDecoder::createImpl(nullptr));
    ASSERT_TRUE(encoder->setConfig(vp9StreamConfig()));
    ASSERT_TRUE(encoder->start());
    ASSERT_TRUE(decoder->start());
    QList<EncodedVideoFrame> encoded;
    QList<VideoFrame> decoded;
    int errors = 0;
    // Feeds the encoder's output straight into the decoder. The connection is automatic, so the
    // lambda runs in the thread the receiving object lives in, as the two below do.
    QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, decoder.get(),
                     [&](const EncodedVideoFrame &frame) {
                         encoded.append(frame);
                         decoder->enqueueEncodedData(frame);
                     });
    QObject::connect(decoder.get(), &VideoStreamDecoder::frameDecoded, encoder.get(),
                     [&](const VideoFrame &frame) { decoded.append(frame); });
    QObject::connect(decoder.get(), &VideoStreamDecoder::decodingError, encoder.get(), [&] { ++errors; });

    quint32 next = 1;
    // Feeds one frame at a time until count more pictures have been decoded. The target is
    // relative to what is there already, so the helper can be used again after the swap. The
    // number keeps rising across calls, so sequence numbers never repeat.
    const auto feedUntilDecoded = [&](int count) {
        const qsizetype target = decoded.size() + count;
        return testkit::waitUntil(
            [&] {
                // The limit of 400 ends the feeding if nothing comes back; the wait then runs into
                // its 30 seconds and returns false.
                if (decoded.size() < target && next < 400) {
                    VideoFrame frame(next++, redBluePicture(QSize(320, 240)));
                    frame.userData = "ud";
                    encoder->enqueueFrame(frame);
                    // Spaces the frames out, so the short queue does not overflow, and lets queued
                    // signals be delivered.
                    testkit::processEventsFor(20);
                }
                return decoded.size() >= target;
            },
            30000);
    };
    ASSERT_TRUE(feedUntilDecoded(3));
    EXPECT_EQ(encoded.first().codecType, VideoCodecType::VP9);
    EXPECT_EQ(encoded.first().layers.size(), 2); // 160 x 120 and 320 x 240
    EXPECT_EQ(decoded.first().userData, QByteArray("ud"));
    EXPECT_EQ(decoded.first().frameImage.size(), QSize(320, 240));
    EXPECT_TRUE(isReddish(decoded.last().frameImage.pixel(60, 120)));

    // The swap needs FFmpeg's H.264 encoder; without it the VP9 half still counts.
    if (avcodec_find_encoder(AV_CODEC_ID_H264) != nullptr) {
        VideoStreamEncoderConfig h264 = vp9StreamConfig();
        h264.m_codecType = VideoCodecType::FFMPEG_H264;
        ASSERT_TRUE(encoder->setConfig(h264));
        // One VP9 frame may still be under way when the config changes, so the check starts at
        // before + 1 and the frame at index before may have either type.
        const qsizetype before = encoded.size();
        ASSERT_TRUE(feedUntilDecoded(3));
        EXPECT_EQ(encoded.last().codecType, VideoCodecType::FFMPEG_H264);
        for (qsizetype i = before + 1; i < encoded.size(); ++i)
            EXPECT_EQ(encoded[i].codecType, VideoCodecType::FFMPEG_H264);
        EXPECT_TRUE(isReddish(decoded.last().frameImage.pixel(60, 120)));
    }
    // The decoder has to follow the change of codec without reporting a single error.
    EXPECT_EQ(errors, 0);
}

TEST(VideoStreamCoderTest, DecoderReportsFramesItCannotDecode)
{
    std::unique_ptr<VideoStreamDecoder> decoder(VideoStreamDecoder::createImpl(nullptr));
    EncodedVideoFrame none(VideoCodecType::None, 1, QSize(8, 8), {EncodedVideoFrameSVCLayer(QSize(8, 8), 5, "x")},
                           true);
    EXPECT_FALSE(decoder->enqueueEncodedData(none)); // stopped
    ASSERT_TRUE(decoder->start());
    int errors = 0;
    QObject::connect(decoder.get(), &VideoStreamDecoder::decodingError, decoder.get(), [&] { ++errors; });
    testkit::LogCapture log;
    // A null frame is turned away at once by the return value.
    EXPECT_FALSE(decoder->enqueueEncodedData(EncodedVideoFrame()));
    // A frame with an unusable codec type is still accepted; the failure shows later, as a signal.
    ASSERT_TRUE(decoder->enqueueEncodedData(none));
    ASSERT_TRUE(testkit::waitUntil([&] { return errors == 1; }));
    EXPECT_TRUE(log.contains(QStringLiteral("Decoder is NULL")));

    // The codec type is fine this time, but the data is no ArgList. The count going to 2 shows
    // that the decoder keeps working after the first error.
    EncodedVideoFrame notArgs(VideoCodecType::FFMPEG_H264, 2, QSize(8, 8),
                              {EncodedVideoFrameSVCLayer(QSize(8, 8), 5, "\xff\xff\xff")}, true);
    ASSERT_TRUE(decoder->enqueueEncodedData(notArgs));
    ASSERT_TRUE(testkit::waitUntil([&] { return errors == 2; }));
    // Both factories return null for None, so whoever calls them has to check the result.
    EXPECT_EQ(VideoFramesEncoder::createEncoder(VideoCodecType::None), nullptr);
    EXPECT_EQ(VideoFramesDecoder::createDecoder(VideoCodecType::None), nullptr);
}
