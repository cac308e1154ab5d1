/*
 * Pins how TimeUtil turns millisecond values into text, dates and build numbers, and how TimeRange
 * treats a pair of such values. Points in time are milliseconds since the 1970 epoch and are read
 * and printed in UTC, so the expected strings do not depend on the machine's time zone. Several
 * rows fix the behaviour for negative, zero and unparsable input, which callers may rely on.
 */
#include "time_util/TimeRange.h"
#include "time_util/TimeUtil.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

constexpr qint64 Second = 1000;
constexpr qint64 Hour = 3600 * Second;
constexpr qint64 Day = 24 * Hour;

TEST(TimeUtilTest, FormatDuration)
{
    struct Case
    {
        qint64 ms;
        const char *pattern;
        const char *text;
    };
    // 93784005 ms is 1 day, 2 h, 3 min, 4 s and 5 ms. The length of a letter run sets the
    // zero-padded width. Larger units missing from the pattern are dropped, so 25 hours print as
    // 01:00:00. Letters are replaced even inside words: in "days" the d becomes 1 and the s
    // becomes 0. Negative durations put a sign on each nonzero field.
    const Case cases[] = {
        {93784005, "dd hh:mm:ss.zzz", "01 02:03:04.005"},
        {3723000, "hh:mm:ss", "01:02:03"},
        {25 * Hour, "hh:mm:ss", "01:00:00"},
        {Day, "d days", "1 1ay0"},
        {3 * Day + 5, "dddd|ddd|dd|d z", "0003|003|03|3 5"},
        {59 * Second + 7, "m:s.zzz", "0:59.007"},
        {0, "hh:mm:ss.zzz", "00:00:00.000"},
        {-1500, "ss.zzz", "-1.-500"},
        {Hour, "[--:--]", "[--:--]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimeUtil::formatDuration(c.ms, QLatin1String(c.pattern)), QLatin1String(c.text)) << c.pattern;
}

TEST(TimeUtilTest, FormatUptime)
{
    struct Case
    {
        qint64 ms;
        const char *text;
    };
    // Output starts at the largest nonzero unit and then lists the smaller ones even when they are
    // zero, so 0 gives an empty text. A negative value gets a single leading sign. The minimum
    // qint64 has no positive counterpart, so simply negating it would overflow.
    const Case cases[] = {
        {0, ""},
        {5, "5z"},
        {1500, "1s:500z"},
        {61000, "1m:1s:0z"},
        {Hour, "1h:0m:0s:0z"},
        {90061001, "1d:1h:1m:1s:1z"},
        {Day, "1d:0h:0m:0s:0z"},
        {-1500, "-1s:500z"},
        {std::numeric_limits<qint64>::min(), "-106751991167d:7h:12m:55s:808z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimeUtil::formatUptime(c.ms), QLatin1String(c.text)) << c.ms;
}

TEST(TimeUtilTest, LeadingZeros)
{
    EXPECT_EQ(TimeUtil::toStringWithLeadingZeros(7, 3), QStringLiteral("007"));
    EXPECT_EQ(TimeUtil::toStringWithLeadingZeros(1234, 2), QStringLiteral("1234"));
    // The sign counts towards the width and the zeros go in front of it, so -5 at width 3 gets one
    // zero.
    EXPECT_EQ(TimeUtil::toStringWithLeadingZeros(-5, 3), QStringLiteral("0-5"));
    EXPECT_EQ(TimeUtil::toStringWithLeadingZeros(0, 0), QStringLiteral("0"));
}

TEST(TimeUtilTest, DateConversionsAreUtc)
{
    EXPECT_EQ(TimeUtil::toUtcMillis(QDate(1970, 1, 2)), Day);
    EXPECT_EQ(TimeUtil::toDate(Day - 1), QDate(1970, 1, 1));
    // One millisecond before the epoch belongs to the previous day; division that truncates
    // towards zero would give 1970-01-01.
    EXPECT_EQ(TimeUtil::toDate(-1), QDate(1969, 12, 31));
    const QDateTime dt = TimeUtil::utcMillisToDateTime(1754386200000);
    EXPECT_EQ(dt.timeZone(), QTimeZone::utc());
    EXPECT_EQ(dt.date(), QDate(2025, 8, 5));
    EXPECT_EQ(dt.time(), QTime(9, 30));
    EXPECT_EQ(TimeUtil::toUtcMillis(dt), 1754386200000);
    // 11:30 at an offset of 7200 seconds is 09:30 UTC, the same instant as above.
    const QDateTime shifted(QDate(2025, 8, 5), QTime(11, 30), QTimeZone(7200));
    EXPECT_EQ(TimeUtil::toUtcMillis(shifted), 1754386200000);
    EXPECT_EQ(TimeUtil::formatDateTime(1754386200000, QStringLiteral("ddd MMMM d yyyy HH:mm:ss.zzz")),
              QStringLiteral("Tue August 5 2025 09:30:00.000"));
}

TEST(TimeUtilTest, Timestamps)
{
    const QDateTime dt = TimeUtil::timestampToDateTime(QStringLiteral("Tue Aug  5 12:00:00 2025"));
    ASSERT_TRUE(dt.isValid());
    EXPECT_EQ(dt.date(), QDate(2025, 8, 5));
    EXPECT_EQ(dt.time(), QTime(12, 0));
    // The digits are year, month, day and hour, two each: 25, 08, 05, 12. Minutes and seconds are
    // dropped.
    EXPECT_EQ(TimeUtil::timestampToBuildNumber(QStringLiteral("Tue Aug  5 12:00:00 2025")), 25080512);
    // Extra blanks around and between the parts are accepted.
    EXPECT_EQ(TimeUtil::timestampToBuildNumber(QStringLiteral("  Thu   Feb 29 23:59:59 2024 ")), 24022923);
    EXPECT_FALSE(TimeUtil::timestampToDateTime(QString()).isValid());
    EXPECT_EQ(TimeUtil::timestampToBuildNumber(QString()), 0);
    // Text in another layout gives 0, the same as an empty timestamp.
    EXPECT_EQ(TimeUtil::timestampToBuildNumber(QStringLiteral("2025-08-05 12:00")), 0);
    // 99 as the two-digit year still fits an int: 99123123.
    EXPECT_EQ(TimeUtil::timestampToBuildNumber(QStringLiteral("Fri Dec 31 23:00:00 1999")), 99123123);
}

TEST(TimeRangeTest, ValuesAndText)
{
    const TimeRange range(1754386200000, 1754415910000);
    EXPECT_FALSE(range.isNull());
    // From 09:30:00 to 17:45:10 is 8 h 15 min 10 s, or 29710 seconds.
    EXPECT_EQ(range.durationInMillis(), 29710000);
    EXPECT_EQ(range.toString(), QStringLiteral("Aug 5, 2025 09:30:00 - Aug 5, 2025 17:45:10"));
    EXPECT_EQ(TimeRange().toString(), QStringLiteral("Jan 1, 1970 00:00:00 - Jan 1, 1970 00:00:00"));
    EXPECT_TRUE(TimeRange().isNull());
    // A range of two zeros equals the default one, so it cannot be told apart from a null range.
    EXPECT_EQ(TimeRange(0, 0), TimeRange());
    EXPECT_NE(TimeRange(0, 1), TimeRange());
    // The duration is end minus start without reordering, so a reversed range is negative.
    EXPECT_EQ(TimeRange(5, 1).durationInMillis(), -4);
}

} // namespace
