/*
 * Runs encoding and decoding through objects that own a worker thread and report by signal. Calls
 * to encode and decode hand over work in order; packets, frames and errors come back later and are
 * gathered by lambdas into local vectors and counters. Each test then waits for a condition on
 * those before checking results. Gray frames are enough here, since order, counts and sizes are
 * tested and not picture quality.
 */
#include "VideoDecodeThread.h"
#include "VideoEncodeThread.h"
#include "VideoFrameData.h"

#include "testkit/EventLoopWait.h"

#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace av_media_kit;

namespace {

// Frames from here never ask for a key frame, not even the first of a stream.
VideoFrame grayFrame(QSize size, int level, qint64 timestamp)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(level, level, level));
    return VideoFrame(VideoFrameData::createFrom(image)->convertToFormat(VideoFrameFormat(VideoFrameFormat::YUV420P, size)),
                      timestamp, false);
}

} // namespace

TEST(VideoCodecThreadsTest, EncodeThenDecodeOnThreadsOfTheirOwn)
{
    if (!avcodec_find_encoder_by_name("libx264"))
        GTEST_SKIP() << "libx264 is not available";
    VideoEncodeThread first(CodecType::H264, VideoEncoderConfig(30, QSize(64, 64)), nullptr);
    VideoEncodeThread second(CodecType::H264, VideoEncoderConfig(30, QSize(64, 64)), nullptr);
    const QString prefix = "VideoEncodeThread";
    ASSERT_TRUE(first.codecThread()->objectName().startsWith(prefix));
    // The number in the thread name goes up with each encoder thread. Its start depends on what
    // ran earlier in the process, so it is read from the first name and not assumed.
    const int number = first.codecThread()->objectName().mid(prefix.size()).toInt();
    EXPECT_EQ(second.codecThread()->objectName(), prefix + QString::number(number + 1));
    EXPECT_NE(first.codecThread(), QThread::currentThread());
    EXPECT_EQ(first.codecType(), CodecType::H264);

    std::vector<VideoPacket> packets;
    QObject::connect(&first, &VideoEncodeThread::videoPacketsEncoded,
                     [&](const std::vector<VideoPacket> &p) { packets.insert(packets.end(), p.begin(), p.end()); });
    for (int i = 0; i < 10; ++i)
        first.encode(grayFrame(QSize(64, 64), 20 * i, i));
    // The empty frame drains the encoder. Without it, packets still held inside might never arrive
    // and the wait for 10 could run out.
    first.encode(VideoFrame());
    ASSERT_TRUE(testkit::waitUntil([&] { return packets.size() == 10; }));
    for (size_t i = 0; i < packets.size(); ++i)
        EXPECT_EQ(packets[i].m_pts, qint64(i)); // in the order of the calls

    VideoDecodeThread decoder(CodecType::H264, nullptr);
    std::vector<VideoFrame> frames;
    int errors = 0;
    QObject::connect(&decoder, &VideoDecodeThread::videoFramesDecoded,
                     [&](const std::vector<VideoFrame> &f) { frames.insert(frames.end(), f.begin(), f.end()); });
    QObject::connect(&decoder, &VideoDecodeThread::errorOccured, [&] { ++errors; });
    for (const VideoPacket &packet : packets)
        decoder.decode(packet);
    // No end of stream is sent to the decoder, so it may keep its last frames. Half of the 10 is
    // enough to show that decoding works.
    ASSERT_TRUE(testkit::waitUntil([&] { return frames.size() >= 5; }));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(frames.front().m_timestamp, 0);
    EXPECT_EQ(frames.front().videoFrameFormat().m_resolution, QSize(64, 64));
}

// The thread object can be built for a codec that does not open; the failure shows up per frame,
// so three calls give three errors.
TEST(VideoCodecThreadsTest, AnEncoderThatCannotOpenReportsEveryFrame)
{
    VideoEncodeThread thread(CodecType::Undefined, VideoEncoderConfig(30, QSize(64, 64)), nullptr);
    int errors = 0;
    int results = 0;
    QObject::connect(&thread, &VideoEncodeThread::errorOccured, [&] { ++errors; });
    // Counts signals rather than packets, so even a signal with an empty vector would fail the
    // test.
    QObject::connect(&thread, &VideoEncodeThread::videoPacketsEncoded, [&](const auto &) { ++results; });
    for (int i = 0; i < 3; ++i)
        thread.encode(grayFrame(QSize(64, 64), 100, i));
    ASSERT_TRUE(testkit::waitUntil([&] { return errors == 3; }));
    EXPECT_EQ(results, 0);
}
