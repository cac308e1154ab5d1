/*
 * Checks the texts and numbers behind a progress display: byte sizes, percentages, a progress
 * snapshot and a speed meter. The first tests run tables through the formatters and hold a
 * LogCapture where the exact set of logged messages matters. The speed meter tests then feed
 * running byte counts to onProgress() and read back a mean over a sliding window, from which
 * info() builds the same kind of snapshot the earlier tests check. One of them waits for the real
 * timer and has to run the event loop itself; the others stay synchronous.
 */
#include "misc/DataProcessingProgressInfo.h"
#include "misc/DataProcessingSpeedMeter.h"
#include "misc/DataSizeFormatter.h"
#include "misc/PercentFormatter.h"

#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(DataSizeFormatterTest, SizeTable)
{
    struct Case
    {
        qint64 size;
        const char *text;
    };
    // Digits are cut, not rounded. 1535 bytes is one KB plus 511, and 511 * 100 / 1024 is 49,
    // hence 1.49KB; for 10KB plus 1023 the .99 is cut to one digit, 10.9KB. The unit changes at
    // 1000 rather than 1024, which keeps the whole part to three digits: 1000 * 100 / 1024 is 97,
    // hence 0.97KB.
    const Case cases[] = {
        {0, "0B"},
        {1, "1B"},
        {999, "999B"},
        {1000, "0.97KB"},
        {1023, "0.99KB"},
        {1024, "1.00KB"},
        {1535, "1.49KB"},
        {1536, "1.50KB"},
        {10240, "10.0KB"},
        {10 * 1024 + 1023, "10.9KB"},
        {102400, "100KB"},
        {999 * 1024 + 1023, "999KB"},
        {1048575, "0.99MB"},
        {1048576, "1.00MB"},
        {1048576 + 1023, "1.00MB"}, // lower groups ignored
        {1024 * 1024 + 10 * 1024, "1.00MB"},
        {1024 * 1024 + 11 * 1024, "1.01MB"},
        {Q_INT64_C(1) << 30, "1.00GB"},
        {Q_INT64_C(1) << 40, "1.00TB"},
        {Q_INT64_C(1) << 50, "1.00PB"},
        {Q_INT64_C(1) << 60, "1.00EB"},
        {std::numeric_limits<qint64>::max(), "7.99EB"},
    };
    testkit::LogCapture log;
    for (const Case &c : cases)
        EXPECT_EQ(DataSizeFormatter::format(c.size), QLatin1String(c.text)) << c.size;
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(DataSizeFormatterTest, NegativeSizeAndUnits)
{
    testkit::LogCapture log;
    EXPECT_EQ(DataSizeFormatter::format(-5), QStringLiteral("0B"));
    // A negative size is logged as critical exactly once and still yields a text.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Invalid dataSize: -5")});

    const char *units[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DataSizeFormatter::toLengthUnit(i), QLatin1String(units[i]));
    EXPECT_EQ(DataSizeFormatter::toLengthUnit(7), QStringLiteral("?"));
    EXPECT_EQ(DataSizeFormatter::toLengthUnit(-1), QStringLiteral("?"));
    EXPECT_EQ(DataSizeFormatter::toPercentOf1024(0), QStringLiteral(".00"));
    EXPECT_EQ(DataSizeFormatter::toPercentOf1024(512), QStringLiteral(".50"));
    EXPECT_EQ(DataSizeFormatter::toPercentOf1024(1023), QStringLiteral(".99"));
    // 100 * 100 / 1024 is 9.76, cut to 9 and padded to two digits. Without the padding it would
    // read as .9, ten times too much.
    EXPECT_EQ(DataSizeFormatter::toPercentOf1024(100), QStringLiteral(".09"));
}

TEST(PercentFormatterTest, PercentTable)
{
    struct Case
    {
        double value, total;
        const char *text;
    };
    // The two-argument form rounds to hundredths and does not clamp, so -33.33% and 150.00% come
    // through. 1 of 20000 is 0.005% and rounds up to 0.01%, while a zero total gives the special
    // text 00.00%. The 1e12 row ends at the largest 32-bit int: 2147483647 hundredths are
    // 21474836.47, shown with six significant digits.
    const Case cases[] = {
        {5, 0, "00.00%"},       {0.5, 1, "50.00%"},    {1, 8, "12.50%"},  {1, 3, "33.33%"},
        {2, 3, "66.67%"},       {1, 1, "100.00%"},     {0, 5, "0.00%"},   {1, 200000, "0.00%"},
        {1, 20000, "0.01%"},    {-1, 3, "-33.33%"},    {3, 2, "150.00%"}, {0.12345, 1, "12.35%"},
        {1e12, 1, "2.14748e+07%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PercentFormatter::format(c.value, c.total), QLatin1String(c.text)) << c.value << "/" << c.total;

    // The one-argument form takes a finished percentage and, unlike the other, clamps it to 0 to
    // 100. NaN ends up as zero.
    EXPECT_EQ(PercentFormatter::format(150.0), QStringLiteral("100.00%"));
    EXPECT_EQ(PercentFormatter::format(-3.0), QStringLiteral("0.00%"));
    EXPECT_EQ(PercentFormatter::format(std::nan("")), QStringLiteral("0.00%"));
    EXPECT_EQ(PercentFormatter::format(12.5), QStringLiteral("12.50%"));
}

TEST(DataProcessingProgressInfoTest, NullInfo)
{
    const DataProcessingProgressInfo info;
    EXPECT_TRUE(info.isNull());
    EXPECT_EQ(info.progress(), 0.0);
    EXPECT_EQ(info.timeLeftInSeconds(), -1);
    // isNull() is stricter than comparing with an empty string, because QString treats null and
    // empty as equal in a comparison.
    EXPECT_TRUE(info.timeLeftFormatted().isNull());
    EXPECT_TRUE(info.toFormattedString().isNull());
    EXPECT_EQ(info.toString(), QStringLiteral("QString DataProcessingProgressInfo[Null]"));
}

TEST(DataProcessingProgressInfoTest, ProgressLines)
{
    const qint64 MB = 1024 * 1024;
    struct Case
    {
        qint64 done, total, speed;
        const char *line;
        qint64 secondsLeft;
    };
    // Time left is the remaining bytes over the speed: 90MB at 1.5MB/s is 60 seconds. The text
    // keeps just the largest whole unit, so 100 seconds reads as 1 minute while
    // timeLeftInSeconds() still gives 100. With speed 0, both speed and time disappear from the
    // line and the seconds are -1.
    const Case cases[] = {
        {10 * MB, 100 * MB, 3 * MB / 2, "1.50MB/s - 10.0MB of 100MB, 1 minute left", 60},
        {10 * MB, 100 * MB, 0, "10.0MB of 100MB", -1},
        {0, 100, 1, "1B/s - 0B of 100B, 1 minute left", 100},
        {0, 59, 1, "1B/s - 0B of 59B, 59 seconds left", 59},
        {99, 100, 1, "1B/s - 99B of 100B, 1 second left", 1},
        {100, 100, 1, "1B/s - 100B of 100B, 0 seconds left", 0},
        {0, 7200, 1, "1B/s - 0B of 7.03KB, 2 hours left", 7200},
        {0, 86400, 1, "1B/s - 0B of 84.3KB, 1 day left", 86400},
        {0, 3 * 86400, 1, "1B/s - 0B of 253KB, 3 days left", 3 * 86400},
    };
    for (const Case &c : cases) {
        const DataProcessingProgressInfo info(c.done, c.total, c.speed);
        EXPECT_EQ(info.toFormattedString(), QLatin1String(c.line));
        EXPECT_EQ(info.timeLeftInSeconds(), c.secondsLeft) << c.line;
    }
    EXPECT_EQ(DataProcessingProgressInfo(1, 4, 0).progress(), 0.25);
    EXPECT_EQ(DataProcessingProgressInfo(1, 0, 0).progress(), 0.0);
    EXPECT_EQ(DataProcessingProgressInfo(1, 2, 3).toString(),
              QStringLiteral("QString DataProcessingProgressInfo[m_bytesDone=1, m_bytesTotal=2, m_bytesPerSecond=3]"));
}

TEST(DataProcessingProgressInfoTest, BadValuesLog)
{
    {
        testkit::LogCapture log;
        const DataProcessingProgressInfo info(200, 100, 10);
        // Progress is clamped to 1.0 without a message; the single entry expected below means that
        // just one of the two calls may log.
        EXPECT_EQ(info.progress(), 1.0);
        EXPECT_EQ(info.timeLeftInSeconds(), -1);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("bytesLeft= -100")});
    }
    {
        testkit::LogCapture log;
        EXPECT_EQ(DataProcessingProgressInfo(1, 100, -3).timeLeftInSeconds(), -1);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("m_bytesPerSecond= -3")});
    }
    EXPECT_EQ(DataProcessingProgressInfo(-5, 100, 0).progress(), 0.0);
}

// Processes events until the condition holds or the time is up. A plain sleep would not do,
// because QTimer ticks are delivered only while events are processed. The condition is tested
// before the deadline, so one that already holds succeeds even with a timeout of 0.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

TEST(DataProcessingSpeedMeterTest, FirstReportOnlySetsTheBase)
{
    DataProcessingSpeedMeter meter;
    int updates = 0;
    QObject::connect(&meter, &DataProcessingSpeedMeter::updated, [&] { ++updates; });
    EXPECT_EQ(meter.bytesPerSecond(), 0);
    EXPECT_EQ(meter.findChild<QTimer *>(), nullptr);

    // The first call stores 1000 as the base and counts no bytes, though it does emit updated();
    // the second adds 3000 - 1000 = 2000 to the window. Without a base, everything done before the
    // first report would show up as speed.
    meter.onProgress(1000, 10000);
    meter.onProgress(3000, 10000);
    EXPECT_EQ(meter.bytesPerSecond(), 2000);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(meter.bytesDone(), 3000);
    EXPECT_EQ(meter.bytesTotal(), 10000);
    EXPECT_EQ(meter.progress(), 0.3);
    EXPECT_NE(meter.findChild<QTimer *>(), nullptr);
    EXPECT_EQ(meter.info().toString(), DataProcessingProgressInfo(3000, 10000, 2000).toString());
    // 3000 bytes are cut to 2.92KB, and 7000 bytes left at 2000 per second are 3.5 seconds, cut to
    // 3.
    EXPECT_EQ(meter.toString(), QStringLiteral("1.95KB/s - 2.92KB of 9.76KB, 3 seconds left"));

    // Going backwards counts nothing.
    meter.onProgress(2500, 10000);
    EXPECT_EQ(meter.bytesPerSecond(), 2000);
}

TEST(DataProcessingSpeedMeterTest, RealTimerShiftsTheWindow)
{
    DataProcessingSpeedMeter meter;
    meter.onProgress(1000, 10000);
    meter.onProgress(3000, 10000);
    // Counting starts after the two reports, so the check on updates below can be met only by an
    // update that comes with the shift.
    int updates = 0;
    QObject::connect(&meter, &DataProcessingSpeedMeter::updated, [&] { ++updates; });
    // After one shift the 2000 bytes are spread over two seconds.
    ASSERT_TRUE(waitFor([&] { return meter.bytesPerSecond() != 2000; }, 5000));
    EXPECT_EQ(meter.bytesPerSecond(), 1000);
    EXPECT_GE(updates, 1);

    // Reaching the total stops the timer; the speed keeps its last mean.
    meter.onProgress(10000, 10000);
    EXPECT_EQ(meter.findChild<QTimer *>(), nullptr);
    const qint64 speed = meter.bytesPerSecond();
    QElapsedTimer elapsed;
    elapsed.start();
    // The result is not needed: the call keeps events flowing for 1300 ms, longer than the second
    // that one window entry stands for. A timer still running would shift the window meanwhile and
    // change the mean.
    waitFor([&] { return elapsed.hasExpired(1300); }, 3000);
    EXPECT_EQ(meter.bytesPerSecond(), speed);
}

TEST(DataProcessingSpeedMeterTest, WindowHoldsAtMostTenSeconds)
{
    DataProcessingSpeedMeter meter;
    meter.onProgress(1, 100000);
    meter.onProgress(2001, 100000);
    // The shift is called by name through the meta-object system, so renaming that method still
    // compiles here but leaves these calls without effect. The direct connection runs it before
    // returning, and as no events are processed in this test, the real timer adds no shifts of its
    // own.
    auto shift = [&] { QMetaObject::invokeMethod(&meter, "shiftSummarizedIncrementsLeft", Qt::DirectConnection); };
    for (int i = 0; i < 9; ++i)
        shift();
    EXPECT_EQ(meter.bytesPerSecond(), 200); // 2000 over ten entries
    shift();
    EXPECT_EQ(meter.bytesPerSecond(), 0); // the oldest second dropped out
    // 1000 new bytes over ten entries give 100: entries that hold nothing still count in the
    // divisor.
    meter.onProgress(3001, 100000);
    EXPECT_EQ(meter.bytesPerSecond(), 100);
}

TEST(DataProcessingSpeedMeterTest, SuspendAndReset)
{
    DataProcessingSpeedMeter meter;
    int updates = 0;
    QObject::connect(&meter, &DataProcessingSpeedMeter::updated, [&] { ++updates; });
    meter.onProgress(100, 1000);
    meter.onProgress(300, 1000);
    // Suspending drops the speed and the timer but keeps bytesDone as the next base, so the later
    // report of 400 adds 400 - 300 = 100. It emits updated() as well, the third after two reports.
    meter.suspend();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(meter.bytesPerSecond(), 0);
    EXPECT_EQ(meter.bytesDone(), 300);
    EXPECT_EQ(meter.findChild<QTimer *>(), nullptr);
    // Continues from the stored count.
    meter.onProgress(400, 1000);
    EXPECT_EQ(meter.bytesPerSecond(), 100);
    EXPECT_NE(meter.findChild<QTimer *>(), nullptr);

    // A reset forgets the base too, so the report of 500 below must not appear as 500 bytes per
    // second. Its own update is the fifth, after the resumed report's fourth.
    meter.reset();
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(meter.bytesDone(), 0);
    EXPECT_EQ(meter.bytesTotal(), 0);
    EXPECT_EQ(meter.bytesPerSecond(), 0);
    EXPECT_EQ(meter.findChild<QTimer *>(), nullptr);
    meter.onProgress(500, 1000); // base only
    EXPECT_EQ(meter.bytesPerSecond(), 0);
}

} // namespace
