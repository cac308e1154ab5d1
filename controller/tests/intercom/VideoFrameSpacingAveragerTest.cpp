/*
 * Checks how the averager derives a frame interval from arrival times, how it shortens the delay
 * as its queue fills, and how it drops and dispenses pictures. The first test works on set arrival
 * times and a table of delays; the second fills the bounded queues and lets the event loop drain
 * them.
 */
#include "impl/VideoFrameSpacingAverager.h"

#include "testkit/EventLoopWait.h"

#include <QDateTime>

#include <gtest/gtest.h>

using controller_impl::VideoFrameSpacingAverager;

TEST(VideoFrameSpacingAveragerTest, AverageIntervalAndNextDelay)
{
    VideoFrameSpacingAverager averager(nullptr);
    // With no arrival time or just one there is no gap to measure, so a default of 41.667 ms
    // applies.
    EXPECT_DOUBLE_EQ(averager.averageIntervalInMillis(), 41.667);
    averager.setArrivalTimesForTesting({1000});
    EXPECT_DOUBLE_EQ(averager.averageIntervalInMillis(), 41.667);
    // The divisor is the number of times, not of gaps.
    averager.setArrivalTimesForTesting({0, 40, 80});
    EXPECT_NEAR(averager.averageIntervalInMillis(), 80.0 / 3.0, 1e-9);

    // The expected delays follow average * (20 - queued) / 20, rounded, with a minimum of 1. For
    // example 40 ms with 19 queued gives 40 * 1 / 20 = 2.
    struct Case
    {
        double average;
        qsizetype queued;
        int delay;
    } cases[] = {
        {40.0, 0, 40},  {40.0, 19, 2}, {40.0, 10, 20}, {41.667, 0, 42},
        {25.0, 1, 24},  // 23.75 rounds to 24
        {0.0, 0, 1},    // a burst within one millisecond does not make the pacer spin
        {40.0, 20, 1},  // 0 ms: at least 1
    };
    for (const Case &c : cases)
        EXPECT_EQ(VideoFrameSpacingAverager::nextDelayInMillis(c.average, c.queued), c.delay)
            << c.average << " " << c.queued;
}

TEST(VideoFrameSpacingAveragerTest, QueuesAreBoundedAndPicturesComeOutInOrder)
{
    VideoFrameSpacingAverager averager(nullptr);
    QList<QImage> dispensed;
    QObject::connect(&averager, &VideoFrameSpacingAverager::videoFrameDispensed,
                     [&](const QImage &image) { dispensed.append(image); });
    QList<QImage> images;
    // The red value of a picture is its index, so the order can be read back later. Picture 20 is
    // the 21st and pushes out picture 0.
    for (int i = 0; i < 21; ++i) {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(QColor(i, 0, 0));
        images.append(image);
        averager.onVideoFrame(image);
    }
    EXPECT_EQ(averager.queuedCount(), 20);

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<qint64> times;
    // The times run from now - 50 to now - 1. The next picture adds a 51st, so now - 50 drops out
    // and now - 49 becomes the first. Gaps of about 1 ms also make the queue drain quickly.
    for (int i = 0; i < 50; ++i)
        times.append(now - 50 + i);
    averager.setArrivalTimesForTesting(times);
    averager.onVideoFrame(images.last());
    EXPECT_EQ(averager.arrivalTimes().size(), 50);
    EXPECT_EQ(averager.arrivalTimes().first(), now - 49);
    EXPECT_EQ(averager.queuedCount(), 20);

    ASSERT_TRUE(testkit::waitUntil([&] { return dispensed.size() == 20; }));
    // The oldest two were pushed out: first the 21st picture's push, then the last one's.
    EXPECT_EQ(qRed(dispensed.first().pixel(0, 0)), 2);
    // The queue held 2 to 20 and then 20 once more, so index 18 is picture 20 and index 19 its
    // repeat.
    EXPECT_EQ(qRed(dispensed[18].pixel(0, 0)), 20);
}
