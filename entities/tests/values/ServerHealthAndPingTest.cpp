/*
 * Pins how four value types behave at their edges: null and empty instances, exact debug text,
 * score bands, and how the history of round trip times is cut. PingStats reduces its list of times
 * to a latency and a jitter, and hands both to PingScore, which turns them into a quality score
 * from 5 down to 1. The debug strings are compared literally, so renaming a member or changing
 * number formatting breaks these tests. Each test builds its own objects and shares no state with
 * the others.
 */
#include "OmbrixServerHealth.h"
#include "PingScore.h"
#include "PingStats.h"
#include "PingTimes.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(OmbrixServerHealthTest, NullSample)
{
    const OmbrixServerHealth null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.toString(), "QString OmbrixServerHealth[Null]");
    EXPECT_EQ(null.totalDiskSpaceInBytes(), 0);
    EXPECT_EQ(null.cpuUsageByMainThreadInPercents(), 0.0);
    EXPECT_EQ(null.udpDataOutputInBytesPerSecond(), 0);
}

TEST(OmbrixServerHealthTest, ValuesAndDebugText)
{
    const double oddDouble = 0.1 + 0.2;
    // The first eight arguments are all different, so two swapped members would show up in the
    // debug text below.
    const OmbrixServerHealth health(1, 2, 3, 4, 5, 6, 7, 8, 9223372036854775807LL, 100.0, 0.1234567, oddDouble, 13,
                                    14, 15, -16);
    EXPECT_FALSE(health.isNull());
    EXPECT_EQ(health.ramUsedByCurrentProcessInBytes(), 9223372036854775807LL);
    const double read = health.cpuUsageByMainThreadInPercents();
    // Compares bit patterns: 0.1 + 0.2 is not exactly 0.3, and the stored value must keep that
    // difference although the debug text shows 0.3.
    EXPECT_EQ(std::memcmp(&read, &oddDouble, sizeof read), 0);
    EXPECT_EQ(health.udpDataOutputInBytesPerSecond(), -16);
    EXPECT_EQ(health.toString(),
              "QString OmbrixServerHealth[m_serverUptimeInMillis=1, m_samplingTimestampInMillis=2, "
              "m_totalDiskSpaceInBytes=3, m_freeDiskSpaceInBytes=4, m_diskSpaceUsedByDatabaseInBytes=5, "
              "m_diskSpaceUsedByAttachmentsInBytes=6, m_totalRamInBytes=7, m_freeRamInBytes=8, "
              "m_ramUsedByCurrentProcessInBytes=9223372036854775807, m_totalCpuUsageInPercents=100, "
              "m_cpuUsageByCurrentProcessInPercents=0.123457, m_cpuUsageByMainThreadInPercents=0.3, "
              "m_tcpDataInputInBytesPerSecond=13, m_tcpDataOutputInBytesPerSecond=14, "
              "m_udpDataInputInBytesPerSecond=15, m_udpDataOutputInBytesPerSecond=-16]");
    // Doubles print with six significant digits, so 1234567.0 turns into exponent form and
    // 33.3333333 is cut to 33.3333.
    EXPECT_TRUE(OmbrixServerHealth(0, 0, 0, 0, 0, 0, 0, 0, 0, 1234567.0, 12.5, 33.3333333, 0, 0, 0, 0)
                    .toString()
                    .contains("m_totalCpuUsageInPercents=1.23457e+06, m_cpuUsageByCurrentProcessInPercents=12.5, "
                              "m_cpuUsageByMainThreadInPercents=33.3333"));
}

TEST(PingScoreTest, Bands)
{
    struct Case
    {
        int value;
        int step;
        int score;
    };
    // The score is 5 minus the whole steps in the value, but at least 1: 399 / 100 gives 3 steps
    // and score 2, while 10000 stays at 1. A negative value counts as zero steps.
    for (const Case &c : {Case{99, 100, 5}, Case{100, 100, 4}, Case{199, 100, 4}, Case{200, 100, 3}, Case{399, 100, 2},
                          Case{400, 100, 1}, Case{10000, 100, 1}, Case{-5, 100, 5}, Case{9, 10, 5}, Case{40, 10, 1}})
        EXPECT_EQ(PingScore::calculateScore(c.value, c.step), c.score) << c.value << "/" << c.step;
    EXPECT_EQ(PingScore(150, 5).connectionQualityScore(), 4);
    // The lower latency scores worse than the 150 above because its jitter is higher, so both
    // inputs must count.
    EXPECT_EQ(PingScore(50, 35).connectionQualityScore(), 3);
    EXPECT_EQ(PingScore(450, 45).connectionQualityScore(), 1);
    EXPECT_EQ(PingScore().connectionQualityScore(), 5);
    EXPECT_EQ(PingScore(12, 3).toString(), "QString PingScore[m_latencyInMillis=12, m_jitterInMillis=3]");
}

TEST(PingStatsTest, LatencyAndJitter)
{
    EXPECT_EQ(PingStats().pingScore(), PingScore(0, 0));
    EXPECT_EQ(PingStats({42}).jitterInMillis(), 0);
    EXPECT_EQ(PingStats({42}).latencyInMillis(), 42);
    // The mean 10.5 is truncated to 10, not rounded up.
    EXPECT_EQ(PingStats({10, 11}).latencyInMillis(), 10);
    // The steps are +10 and -10. They count by size, otherwise they would cancel to 0.
    EXPECT_EQ(PingStats({10, 20, 10}).jitterInMillis(), 10);
    // Sums beyond 32 bits neither overflow nor wrap.
    const PingStats big(QList<qint16>(70000, 32767));
    // The sum is 70000 * 32767 = 2293690000, above the signed 32-bit limit of 2147483647.
    EXPECT_EQ(big.latencyInMillis(), 32767);
    // The step is 65535, which does not fit in qint16, so the jitter is capped at 32767.
    EXPECT_EQ(PingStats({-32768, 32767}).jitterInMillis(), 32767);
    EXPECT_EQ(PingStats({10, 20, 10}).toString(),
              "QString PingStats[m_roundTripTimesInMillis={10,20,10}, jitterInMillis()=10, "
              "pingScore=QString PingScore[m_latencyInMillis=13, m_jitterInMillis=10]]");
}

TEST(PingStatsTest, KeepsTheNewest64OnAppend)
{
    QList<qint16> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append(qint16(i));
    PingStats stats(hundred);
    // The constructor keeps a long list whole; only appending trims it.
    EXPECT_EQ(stats.roundTripTimesInMillis().size(), 100);
    stats.appendRoundTripTimeInMillis(100);
    ASSERT_EQ(stats.roundTripTimesInMillis().size(), 64);
    // Appending 100 makes 101 values, 0 to 100. Dropping the oldest 37 leaves 37 to 100.
    EXPECT_EQ(stats.roundTripTimesInMillis().first(), 37);
    EXPECT_EQ(stats.roundTripTimesInMillis().last(), 100);
    stats.appendRoundTripTimeInMillis(101);
    EXPECT_EQ(stats.roundTripTimesInMillis().size(), 64);
    EXPECT_EQ(stats.roundTripTimesInMillis().first(), 38);

    EXPECT_TRUE(stats.tail(0).isEmpty());
    EXPECT_TRUE(stats.tail(-3).isEmpty());
    EXPECT_EQ(stats.tail(2), (QList<qint16>{100, 101}));
    EXPECT_EQ(stats.tail(1000), stats.roundTripTimesInMillis());
    stats.clear();
    EXPECT_TRUE(stats.roundTripTimesInMillis().isEmpty());
}

TEST(PingTimesTest, DebugText)
{
    EXPECT_EQ(PingTimes().toString(), "QString PingTimes[]");
    PingTimes times;
    times.insert(7, {1, 2});
    times.insert(3, {});
    times.insert(7, {5});
    // Keys print in ascending order, a repeated key keeps both lists with the latest insert first,
    // and an empty list still gets an entry.
    EXPECT_EQ(times.toString(), "QString PingTimes[3={}, 7={5}, 7={1,2}]");
}
