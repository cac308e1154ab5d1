/*
 * Tests index ranges, a generator that reproduces java.util.Random draw for draw, and a buffer
 * that counts into fixed time buckets. The generator tests compare with fixed sequences, so the
 * order and number of draws matter as much as the values. Most buffer tests use a subclass whose
 * clock is a plain field: they count, move the clock by hand and read the series, which ends with
 * the bucket of the current time.
 */
#include "diagnostics/RegularTimeSeriesBuffer.h"
#include "time_util/IndexRange.h"
#include "time_util/JavaRandom.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(IndexRangeTest, Membership)
{
    // The end is exclusive: the range 2 to 5 holds 2, 3 and 4, so its length is 5 - 2 = 3.
    const IndexRange r(2, 5);
    EXPECT_EQ(r.length(), 3);
    EXPECT_FALSE(r.isEmpty());
    for (qint64 i : {2, 3, 4})
        EXPECT_TRUE(r.isInRange(i)) << i;
    for (qint64 i : {1, 5})
        EXPECT_FALSE(r.isInRange(i)) << i;
    EXPECT_TRUE(IndexRange(5, 5).isEmpty());
    EXPECT_FALSE(IndexRange(5, 5).isNull());
    EXPECT_TRUE(IndexRange().isNull());
    EXPECT_EQ(r.toString(), QStringLiteral("IndexRange[m_startIndex=2, m_endIndex=5]"));
    // A null range prints like the range 0 to 0, so the text does not show the null state.
    EXPECT_EQ(IndexRange().toString(), QStringLiteral("IndexRange[m_startIndex=0, m_endIndex=0]"));
}

TEST(IndexRangeTest, IntersectAndShift)
{
    const qint64 big = Q_INT64_C(1) << 40;
    struct Case
    {
        IndexRange a, b, expected;
    };
    // An intersection runs from the larger start to the smaller end. Ranges that merely touch,
    // such as 0 to 10 and 10 to 20, give the null range and not an empty range at 10. The rows
    // with 2^40 fail if an index passes through a 32-bit type.
    const Case cases[] = {
        {IndexRange(0, 10), IndexRange(10, 20), IndexRange()},
        {IndexRange(0, 10), IndexRange(5, 20), IndexRange(5, 10)},
        {IndexRange(5, 20), IndexRange(0, 10), IndexRange(5, 10)},
        {IndexRange(0, 10), IndexRange(2, 3), IndexRange(2, 3)},
        {IndexRange(big, big + 10), IndexRange(big + 5, big + 50), IndexRange(big + 5, big + 10)},
        {IndexRange(), IndexRange(0, 10), IndexRange()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a.intersected(c.b), c.expected) << c.a.toString().toStdString() << c.b.toString().toStdString();

    // Shifting a null range works on its zero indexes and yields an ordinary empty range, even for
    // a shift by 0.
    EXPECT_EQ(IndexRange().shiftedLeft(3), IndexRange(-3, -3));
    EXPECT_FALSE(IndexRange().shiftedLeft(0).isNull());
    EXPECT_EQ(IndexRange(2, 5).shiftedRight(big), IndexRange(big + 2, big + 5));
    EXPECT_NE(IndexRange(), IndexRange(0, 0));
}

// Values computed independently from java.util.Random's published algorithm.
TEST(JavaRandomTest, IntSequencesMatchJava)
{
    struct Case
    {
        qint64 seed;
        int values[5];
    };
    const Case cases[] = {
        {42, {-1170105035, 234785527, -1360544799, 205897768, 1325939940}},
        {0, {-1155484576, -723955400, 1033096058, -1690734402, -1557280266}},
        {-1, {1155099827, 1887904451, 52699159, -1941176418, -1451336087}},
        {123456789, {-1442945365, -1016548095, 1962592967, 1094656688, 1677212580}},
    };
    for (const Case &c : cases) {
        JavaRandom random(c.seed);
        for (int expected : c.values)
            EXPECT_EQ(random.nextInt32(), expected) << c.seed;
        random.setSeed(c.seed);
        EXPECT_EQ(random.nextInt32(), c.values[0]) << "setSeed restarts";
    }
}

TEST(JavaRandomTest, BoundedInts)
{
    // All nine bounds draw from one generator, so reordering them changes the later values. Seed
    // 42 first yields -1170105035; its top 31 bits are 1562431130, and the remainder by 10 is 0.
    // For the power of two 8, the top bits are taken: 117392763 * 8 / 2^31 is 0, where a remainder
    // would give 3. A negative bound negates the result, and bound 0 returns 0 but still uses up a
    // draw.
    const int bounds[] = {10, 8, 1000, -10, -8, 0, 2147483647, std::numeric_limits<int>::min(), 3};
    struct Case
    {
        qint64 seed;
        int values[9];
    };
    const Case cases[] = {
        {42, {0, 0, 248, -4, -2, 0, 595021505, -1519796918, 1}},
        {7, {6, 5, 485, -4, -2, 0, 1926887968, -1594696649, 0}},
    };
    for (const Case &c : cases) {
        JavaRandom random(c.seed);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(random.nextInt32(bounds[i]), c.values[i]) << "bound " << bounds[i];
    }
    JavaRandom random(99);
    for (int i = 0; i < 1000; ++i) {
        const int a = random.nextInt32(-10);
        EXPECT_TRUE(a > -10 && a <= 0) << a;
        const int b = random.nextInt32(-8);
        EXPECT_TRUE(b > -8 && b <= 0) << b;
        const int c = random.nextInt32(7);
        EXPECT_TRUE(c >= 0 && c < 7) << c;
    }
}

TEST(JavaRandomTest, OtherDraws)
{
    JavaRandom longs(42);
    // A long is two int draws, the first shifted up by 32 bits and the second added with its sign:
    // -1170105035 * 2^32 + 234785527.
    EXPECT_EQ(longs.nextInt64(), Q_INT64_C(-5025562857975149833));
    EXPECT_EQ(longs.nextInt64(), Q_INT64_C(-5843495416241995736));
    EXPECT_EQ(longs.nextInt64(), Q_INT64_C(5694868678511409995));

    JavaRandom doubles(42);
    EXPECT_EQ(doubles.nextDouble(), 0.7275636800328681);
    EXPECT_EQ(doubles.nextDouble(), 0.6832234717598454);
    EXPECT_EQ(doubles.nextDouble(), 0.30871945533265976);

    JavaRandom floats(42);
    EXPECT_EQ(floats.nextFloat(), 0.7275636792182922f);
    // A float uses one draw and a double two, so the third float and the second double start from
    // the same draw and both come near 0.68322.
    EXPECT_EQ(floats.nextFloat(), 0.054665207862854004f);
    EXPECT_EQ(floats.nextFloat(), 0.6832234263420105f);

    JavaRandom booleans(42);
    const bool expected[] = {true, false, true, false, false, true, false, true};
    for (bool b : expected)
        EXPECT_EQ(booleans.nextBoolean(), b);

    JavaRandom gauss(42);
    // The tolerance is there because logarithm and square root may differ in the last digits
    // between math libraries.
    EXPECT_NEAR(gauss.nextGaussian(), 1.141905315473055, 1e-12);
    EXPECT_NEAR(gauss.nextGaussian(), 0.919407948982788, 1e-12);
    // Gaussian values come in pairs. This third one starts a new pair and leaves its partner
    // saved, so the reseeding that follows has something to drop.
    EXPECT_NEAR(gauss.nextGaussian(), -0.9498666368908959, 1e-12);
    // setSeed drops the saved second value.
    gauss.setSeed(42);
    EXPECT_NEAR(gauss.nextGaussian(), 1.141905315473055, 1e-12);
}

// Replaces the clock with a field, so tests can move time forward or back without waiting.
class FakeClockBuffer : public RegularTimeSeriesBuffer
{
public:
    using RegularTimeSeriesBuffer::RegularTimeSeriesBuffer;
    // 1000000000000 / 200 is exactly 5000000000, so adding up to 199 stays in the same bucket.
    // Another start value could split the counts in the tests below.
    qint64 now = 1000000000000; // a bucket boundary for 200 ms

protected:
    qint64 currentTimeMillis() const override { return now; }
};

TEST(RegularTimeSeriesBufferTest, BucketsFollowTheClock)
{
    FakeClockBuffer buffer(200, 100);
    buffer.increment(5);
    buffer.now += 2000;
    // 2000 ms are ten buckets of 200 ms, and the one with the count comes on top, hence eleven
    // entries, oldest first.
    EXPECT_EQ(buffer.timeSeries(), (QList<qint64>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    FakeClockBuffer later(200, 100);
    later.increment(5);
    later.now += 30000;
    // The count is 150 buckets old and has dropped out. The series is then 52 zeros long, so its
    // length need not reach the maximum of 100 after a long pause.
    EXPECT_EQ(later.timeSeries(), QList<qint64>(52, 0));

    FakeClockBuffer sameBucket(200, 100);
    sameBucket.increment(2);
    sameBucket.now += 199;
    sameBucket.increment(3);
    EXPECT_EQ(sameBucket.timeSeries(), QList<qint64>{5});

    FakeClockBuffer window(200, 100);
    for (int i = 0; i < 150; ++i) {
        window.increment(1);
        window.now += 200;
    }
    // The clock moved on after the last increment, so the newest bucket is still empty and the 99
    // before it hold 1 each.
    const QList<qint64> series = window.timeSeries();
    EXPECT_EQ(series.size(), 100);
    EXPECT_EQ(series.last(), 0);
    EXPECT_EQ(series.first(), 1);

    window.clear();
    EXPECT_EQ(window.timeSeries(), QList<qint64>{0});
}

TEST(RegularTimeSeriesBufferTest, ClockGoingBackRestarts)
{
    FakeClockBuffer buffer(200, 100);
    buffer.increment(5);
    buffer.now += 1000;
    buffer.increment(1);
    // The clock is now 4000 ms before the first count, so both stored buckets lie in the future.
    // The buffer drops them, logs one critical message and starts again with a single empty
    // bucket.
    buffer.now -= 5000;
    testkit::LogCapture log;
    EXPECT_EQ(buffer.timeSeries(), QList<qint64>{0});
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("(m_map.lastKey() > t) should never happen")});
}

TEST(RegularTimeSeriesBufferTest, NonPositiveMaximumHoldsNothing)
{
    FakeClockBuffer buffer(200, 0);
    buffer.increment(5);
    EXPECT_TRUE(buffer.timeSeries().isEmpty());
}

TEST(RegularTimeSeriesBufferTest, RealClock)
{
    RegularTimeSeriesBuffer buffer(200, 100);
    buffer.increment(7);
    const QList<qint64> series = buffer.timeSeries();
    // A bucket boundary may pass between the increment and the read, giving an extra zero entry.
    // The test therefore checks the total, not the exact list.
    ASSERT_FALSE(series.isEmpty());
    EXPECT_LE(series.size(), 100);
    qint64 sum = 0;
    for (qint64 v : series)
        sum += v;
    EXPECT_EQ(sum, 7);
}

} // namespace
