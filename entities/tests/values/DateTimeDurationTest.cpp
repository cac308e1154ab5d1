/*
 * Pins how a start instant and a length, both in milliseconds, are serialized, converted to Qt
 * time types and printed. Values are built from two 64-bit numbers, start first, and then sent
 * through the byte form and back or through the text methods. A null value compares unequal to one
 * holding two zeros. Log output is captured where the reaction to a wrong byte length matters.
 */
#include "DateTimeDuration.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTimeZone>

#include <limits>

namespace {

long long utcMillis(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
}

constexpr long long Minute = 60 * 1000;
// 24 * 60 * 60000 gives 86400000, the first length that no longer fits a time of day.
constexpr long long Day = 24 * 60 * Minute;

} // namespace

TEST(DateTimeDurationTest, ByteFormIsGolden)
{
    // Each number takes eight bytes, least significant first, so 1 starts with 01 and -1 fills its
    // half with ff.
    EXPECT_EQ(DateTimeDuration(1, 2).toByteArray().toHex(), QByteArray("01000000000000000200000000000000"));
    EXPECT_EQ(DateTimeDuration::fromByteArray(QByteArray::fromHex("01000000000000000200000000000000")),
              DateTimeDuration(1, 2));
    EXPECT_EQ(DateTimeDuration(-1, 0).toByteArray().toHex(), QByteArray("ffffffffffffffff0000000000000000"));
}

TEST(DateTimeDurationTest, RandomValuesRoundTrip)
{
    // The fixed seed repeats the same 200 pairs on each run, and the casts turn values above the
    // signed maximum into negative ones.
    QRandomGenerator random(5);
    for (int i = 0; i < 200; ++i) {
        const DateTimeDuration value(qint64(random.generate64()), qint64(random.generate64()));
        EXPECT_EQ(DateTimeDuration::fromByteArray(value.toByteArray()), value);
    }
}

TEST(DateTimeDurationTest, NullAndWrongLengths)
{
    testkit::LogCapture log;
    EXPECT_TRUE(DateTimeDuration().toByteArray().isEmpty());
    EXPECT_EQ(DateTimeDuration::fromByteArray(QByteArray()), DateTimeDuration());
    EXPECT_TRUE(log.messages().isEmpty());
    for (int length : {15, 17, 1}) {
        // The one-entry comparison below needs the previous length's message gone. 15 and 17 sit
        // on either side of the valid 16 bytes.
        log.clear();
        EXPECT_TRUE(DateTimeDuration::fromByteArray(QByteArray(length, '\x01')).isNull());
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Wrong serializedForm.length() %1").arg(length)});
    }
    EXPECT_EQ(DateTimeDuration(), DateTimeDuration());
    EXPECT_NE(DateTimeDuration(), DateTimeDuration(0, 0));
}

TEST(DateTimeDurationTest, DurationAsTimeOfDayIsRangeCheckedIn64Bits)
{
    EXPECT_EQ(DateTimeDuration(0, 45 * Minute).duration(), QTime(0, 45));
    EXPECT_EQ(DateTimeDuration(0, 0).duration(), QTime(0, 0));
    EXPECT_EQ(DateTimeDuration(0, Day - 1).duration(), QTime(23, 59, 59, 999));
    EXPECT_FALSE(DateTimeDuration(0, Day).duration().isValid());
    EXPECT_FALSE(DateTimeDuration(0, -1).duration().isValid());
    // A peer's 2^32 + 1000 ms must not wrap into one second.
    EXPECT_FALSE(DateTimeDuration(0, (1LL << 32) + 1000).duration().isValid());
    // Cut to 32 bits, this negative length would also read as 1000 ms.
    EXPECT_FALSE(DateTimeDuration(0, -(1LL << 32) + 1000).duration().isValid());
}

TEST(DateTimeDurationTest, FormattedTextUsesTheTwelveHourClockWithItsMarker)
{
    EXPECT_EQ(DateTimeDuration(utcMillis(2025, 3, 5, 14, 30), 90 * Minute).toFormattedString(),
              "Mar 05, 2025 02:30 PM, 01:30");
    EXPECT_EQ(DateTimeDuration(utcMillis(2024, 12, 31, 0, 5), 45 * Minute).toFormattedString(),
              "Dec 31, 2024 12:05 AM, 00:45");
    EXPECT_EQ(DateTimeDuration(utcMillis(2024, 7, 1, 12, 0), 0).toFormattedString(), "Jul 01, 2024 12:00 PM, 00:00");
    // A length beyond a day gives an invalid QTime, whose text is empty, so nothing follows the
    // comma.
    EXPECT_EQ(DateTimeDuration(utcMillis(2024, 7, 1, 9, 0), (1LL << 32) + 1000).toFormattedString(),
              "Jul 01, 2024 09:00 AM, ");
    EXPECT_EQ(DateTimeDuration().toFormattedString(), "Jan 01, 1970 12:00 AM, 00:00");
}

TEST(DateTimeDurationTest, DebugText)
{
    EXPECT_EQ(DateTimeDuration().toDebugString(), "DateTimeDuration[Null]");
    const DateTimeDuration value(86400000, 5);
    // The expected date is taken from the value itself because dateTime() is in local time, so its
    // text depends on the machine's zone.
    EXPECT_EQ(value.toDebugString(), QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=86400000 (")
                                         + value.dateTime().toString(Qt::TextDate) + "), m_durationMillis=5]");
    EXPECT_EQ(value.dateTime().timeSpec(), Qt::LocalTime);
}

TEST(DateTimeDurationTest, ExtremeStartsFormatWithoutFaults)
{
    // The date text is left unpinned at both ends of the 64-bit range; the intact length at the
    // end shows that formatting ran through.
    for (long long start : {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), -1LL}) {
        const DateTimeDuration value(start, 30 * Minute);
        EXPECT_TRUE(value.toFormattedString().endsWith(", 00:30"));
        EXPECT_TRUE(value.toDebugString().startsWith("DateTimeDuration[m_dateTimeUtcMillis="));
    }
}
