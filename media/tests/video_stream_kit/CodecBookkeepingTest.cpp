/*
 * Checks the bookkeeping around the codecs on its own, with no picture encoded: frame rates, the
 * encoder configuration, the queue of frames a codec still holds and the encoder statistics. Most
 * checks compare plain values that go in with values that come out. The queue and statistics tests
 * also read the log, because skipped frames and averages are reported there. A LogCapture has to
 * exist before the calls whose messages it is to catch.
 */
#include "video_stream_kit/impl/EncoderStatistics.h"
#include "video_stream_kit/impl/FrameRate.h"
#include "video_stream_kit/impl/InnerCodecQueue.h"
#include "video_stream_kit/impl/VideoFramesEncoderConfig.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using namespace video_stream_kit_impl;

// A default FrameRate is a null value of its own: it converts to 1.0 yet differs from 1/1, which
// is what a zero or negative numerator turns into.
TEST(FrameRateTest, ConstructionAndConversions)
{
    EXPECT_EQ(FrameRate(0, 1000), FrameRate(1, 1));
    EXPECT_EQ(FrameRate(-3, 5), FrameRate(1, 1));
    EXPECT_DOUBLE_EQ(FrameRate(0, 1000).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(FrameRate().toDouble(), 1.0);
    EXPECT_NE(FrameRate(), FrameRate(1, 1));
    // The conversion works in thousandths, so 29.97 becomes 29970/1000. A rate of 0.0005 is less
    // than one thousandth and ends at 1/1, as a negative one does.
    EXPECT_EQ(FrameRate::fromDouble(29.97), FrameRate(29970, 1000));
    EXPECT_EQ(FrameRate::fromDouble(15), FrameRate(15000, 1000));
    EXPECT_EQ(FrameRate::fromDouble(0.0005), FrameRate(1, 1));
    EXPECT_EQ(FrameRate::fromDouble(-4), FrameRate(1, 1));

    struct Case
    {
        FrameRate rate;
        qint64 milliseconds;
        quint32 frames;
    } cases[] = {
        {FrameRate(15, 1), 2000, 30},
        {FrameRate(20, 1), 60000, 1200},
        {FrameRate(1, 1), 999, 0},
        {FrameRate(30000, 1001), 1000, 29},
    };
    // The distance is rate times time with the fraction cut off: 30000/1001 over 1000 ms is 29.97
    // and gives 29, and 999 ms at one frame per second gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(c.rate.keyFrameDistanceFromMilliseconds(c.milliseconds), c.frames) << c.rate.toString().toStdString();
    // 25 * 2.5 is 62.5, and here too the half frame is dropped.
    EXPECT_EQ(FrameRate(25, 1).keyFrameDistanceFromSeconds(2.5), 62u);
    EXPECT_EQ(FrameRate().toString(), QStringLiteral("FrameRate[Null]"));
    EXPECT_EQ(FrameRate(30, 1).toString(), QStringLiteral("FrameRate[m_num=30, m_den=1]"));
}

TEST(VideoFramesEncoderConfigTest, NullFlagIsNotCompared)
{
    // These arguments repeat the default field values, so the two configurations differ in nothing
    // but the null flag, which equality leaves out. Code that must tell them apart has to ask
    // isNull().
    VideoFramesEncoderConfig built(VideoCodecType::None, QSize(-1, -1), FrameRate(), 0, 0, false, false);
    EXPECT_FALSE(built.isNull());
    EXPECT_TRUE(VideoFramesEncoderConfig().isNull());
    EXPECT_EQ(built, VideoFramesEncoderConfig());
    VideoFramesEncoderConfig other = built;
    other.m_targetBitrate = 5;
    EXPECT_NE(built, other);
    EXPECT_EQ(VideoFramesEncoderConfig().toString(), QStringLiteral("VideoFramesEncoderConfig[Null]"));
}

TEST(InnerCodecQueueTest, DequeueMatchesSequenceNumbers)
{
    // Size and user data are derived from the number, so an entry whose parts got mixed up would
    // show.
    const auto queueOf = [](std::initializer_list<quint32> numbers) {
        InnerCodecQueue queue;
        for (quint32 n : numbers)
            queue.enqueue(InnerCodecQueueData(n, QSize(n, n), QByteArray::number(n)));
        return queue;
    };
    {
        testkit::LogCapture log;
        InnerCodecQueue queue = queueOf({5, 6, 7});
        // Asking for 7 gives up on the older entries 5 and 6, with one critical line for each, in
        // queue order.
        const InnerCodecQueueData found = queue.dequeue(7);
        EXPECT_EQ(found.sequenceNumber, 7u);
        EXPECT_EQ(found.frameSize, QSize(7, 7));
        EXPECT_EQ(found.userData, QByteArray("7"));
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  (QStringList{QStringLiteral("Pending frame skipped: 5"), QStringLiteral("Pending frame skipped: 6")}));
        EXPECT_TRUE(queue.isEmpty());
    }
    {
        testkit::LogCapture log;
        InnerCodecQueue queue = queueOf({5});
        // A number older than the front entry leaves the queue alone. A newer one that is absent,
        // such as 9, drops 5 on the way and empties the queue. Both return an entry numbered 0.
        EXPECT_EQ(queue.dequeue(4).sequenceNumber, 0u);
        EXPECT_TRUE(log.contains(QStringLiteral("Trying to dequeue old frame.")));
        EXPECT_EQ(queue.size(), 1);
        EXPECT_EQ(queue.dequeue(9).sequenceNumber, 0u);
        EXPECT_TRUE(log.contains(QStringLiteral("Pending queue is empty")));
    }
    {
        testkit::LogCapture log;
        InnerCodecQueue queue;
        const InnerCodecQueueData empty = queue.dequeueFirst();
        EXPECT_EQ(empty.sequenceNumber, 0u);
        EXPECT_EQ(empty.frameSize, QSize(-1, -1));
        EXPECT_TRUE(log.contains(QStringLiteral("Pending queue is empty")));
        InnerCodecQueue three = queueOf({1, 2, 3});
        EXPECT_EQ(three.dequeueLast().sequenceNumber, 3u);
        EXPECT_EQ(three.dequeueFirst().sequenceNumber, 1u);
    }
}

TEST(InnerCodecQueueTest, ACodecThatNeverEmitsCannotGrowItWithoutEnd)
{
    testkit::LogCapture log;
    InnerCodecQueue queue;
    // Ten entries more than the limit push out the ten oldest, 1 to 10, so 11 is at the front.
    for (quint32 n = 1; n <= quint32(InnerCodecQueue::MaxEntries) + 10; ++n)
        queue.enqueue(InnerCodecQueueData(n, QSize(1, 1), {}));
    EXPECT_EQ(queue.size(), InnerCodecQueue::MaxEntries);
    EXPECT_EQ(queue.dequeueFirst().sequenceNumber, 11u);
}

TEST(EncoderStatisticsTest, LogsOncePerHundredFramesWithAverages)
{
    // The layers hold 100 and 300 bytes, so one frame counts 400 and a hundred frames 40000, with
    // an average of 400.
    const EncodedVideoFrame frame(VideoCodecType::VP9, 1, QSize(2, 2),
                                  {EncodedVideoFrameSVCLayer(QSize(2, 2), 10, QByteArray(100, 'x')),
                                   EncodedVideoFrameSVCLayer(QSize(4, 4), 10, QByteArray(300, 'y'))},
                                  true);
    EncoderStatistics statistics;
    testkit::LogCapture log;
    // Ninety-nine frames must stay silent; the hundredth, fed below, triggers the single log line.
    for (int i = 0; i < 99; ++i) {
        statistics.encodeBegin();
        statistics.encodeFinish();
        statistics.onFramesEncoded({frame});
    }
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("encoder statistics")));
    statistics.encodeBegin();
    statistics.encodeFinish();
    statistics.onFramesEncoded({frame});
    EXPECT_EQ(log.messages(QtDebugMsg).filter(QStringLiteral("VideoCodecType::VP9 encoder statistics")).size(), 1);
    EXPECT_EQ(statistics.framesEncoded(), 100);
    EXPECT_EQ(statistics.bytesEncoded(), 40000);
    EXPECT_EQ(statistics.frameSizeAverage(), 400);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Bytes encoded: 40000")));
}
