/*
 * Covers value types for host and port, IPv4 addresses, proxies and traffic counts, and the object
 * that collects the traffic. Host, address and proxy have a null state, which the parsing tests
 * check along with the values. The traffic tests report byte counts to the statistician, let
 * flush() recompute, and read a NetworkTrafficStats with one timeline per protocol and direction.
 * Apart from the test that waits for real ticks, they process no events, so flush() does the
 * timer's work at a known moment.
 */
#include "misc/HostPort.h"
#include "misc/IpV4Address.h"
#include "misc/NetworkTrafficStatistician.h"
#include "misc/NetworkTrafficStats.h"
#include "misc/ProxySettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <numeric>

#include <gtest/gtest.h>

namespace {

TEST(HostPortTest, ParseTable)
{
    struct Case
    {
        const char *text;
        bool isNull;
        const char *host;
        quint16 port;
    };
    // The split is at the last colon, which is how ::1:80 gives the host ::1; both parts are
    // trimmed, and brackets stay in the host. The port must be a whole number from 0 to 65535. A
    // failed parse gives a null value with an empty host and port 0, not a half-filled one.
    const Case cases[] = {
        {"example:443", false, "example", 443},
        {"  example.org  :  8080 ", false, "example.org", 8080},
        {"::1:80", false, "::1", 80},
        {"[::1]:80", false, "[::1]", 80},
        {"host:0", false, "host", 0},
        {"host:65535", false, "host", 65535},
        {"example", true, "", 0},
        {":443", true, "", 0},
        {"  :443", true, "", 0},
        {"example:", true, "", 0},
        {"example:65536", true, "", 0},
        {"example:-1", true, "", 0},
        {"example:44x", true, "", 0},
        {"", true, "", 0},
    };
    for (const Case &c : cases) {
        const HostPort hp = HostPort::fromHostPortString(QLatin1String(c.text));
        EXPECT_EQ(hp.isNull(), c.isNull) << c.text;
        EXPECT_EQ(hp.host(), QLatin1String(c.host)) << c.text;
        EXPECT_EQ(hp.port(), c.port) << c.text;
    }
}

TEST(HostPortTest, ValidityEqualityAndText)
{
    // Port 0 parses to a non-null value that is still not valid, so isNull() alone does not tell
    // whether a host and port can be used.
    EXPECT_FALSE(HostPort::fromHostPortString(QStringLiteral("host:0")).isValid());
    EXPECT_FALSE(HostPort().isValid());
    EXPECT_FALSE(HostPort(QStringLiteral("  "), 80).isValid());
    EXPECT_TRUE(HostPort(QStringLiteral("h"), 80).isValid());
    EXPECT_EQ(HostPort().toHostPortString(), QStringLiteral(":0"));
    EXPECT_EQ(HostPort(QStringLiteral("example"), 443).toHostPortString(), QStringLiteral("example:443"));
    EXPECT_EQ(HostPort(QStringLiteral("example"), 443).toString(),
              QStringLiteral("QString HostPort[m_host=example, m_port=443]"));
    EXPECT_EQ(HostPort().toString(), QStringLiteral("QString HostPort[Null]"));
    EXPECT_EQ(HostPort(QStringLiteral("a"), 1), HostPort(QStringLiteral("a"), 1));
    EXPECT_NE(HostPort(QStringLiteral("a"), 1), HostPort(QStringLiteral("A"), 1));
    // Both sides have an empty host and port 0; the null state takes part in the comparison and
    // makes them differ.
    EXPECT_NE(HostPort(QString(), 0), HostPort());
}

TEST(IpV4AddressTest, Texts)
{
    struct Case
    {
        const char *text;
        bool isNull;
        quint32 value;
    };
    const Case cases[] = {
        {"192.168.0.1", false, 0xC0A80001u},
        {" 10.0.0.1 ", false, 0x0A000001u},
        {"255.255.255.255", false, 0xFFFFFFFFu},
        {"0.0.0.0", false, 0},
        {"1.2.3", true, 0},
        {"1.2.3.4.5", true, 0},
        {"1.2.3.256", true, 0},
        {"1..3.4", true, 0},
        {"1.2.3.-4", true, 0},
        {"a.b.c.d", true, 0},
        {"", true, 0},
    };
    for (const Case &c : cases) {
        const IpV4Address a = IpV4Address::fromDotSeparatedString(QLatin1String(c.text));
        EXPECT_EQ(a.isNull(), c.isNull) << c.text;
        EXPECT_EQ(a.value(), c.value) << c.text;
    }
    EXPECT_EQ(IpV4Address::toDotSeparatedString(0), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(IpV4Address::toDotSeparatedString(0xC0A80001u), QStringLiteral("192.168.0.1"));
    // The hex text is padded to eight lowercase digits, so addresses have the same width whatever
    // their value.
    EXPECT_EQ(IpV4Address(1).toHexString(), QStringLiteral("00000001"));
    EXPECT_EQ(IpV4Address(0xC0A80001u).toHexString(), QStringLiteral("c0a80001"));
    EXPECT_TRUE(IpV4Address().isNull());
    EXPECT_EQ(IpV4Address().value(), 0u);
}

TEST(ProxySettingsTest, DebugTextHidesPassword)
{
    const ProxySettings proxy(QStringLiteral("proxy.local"), 3128, QStringLiteral("alice"),
                              QStringLiteral("s3cr3t-Pa55"));
    const QString text = proxy.toString();
    EXPECT_EQ(text, QStringLiteral("QString ProxySettings[m_host=proxy.local, m_port=3128, m_userName=alice]"));
    // Searching for just a part of the password also catches a text that prints it shortened.
    EXPECT_FALSE(text.contains(QStringLiteral("s3cr3t")));
    EXPECT_EQ(proxy.password(), QStringLiteral("s3cr3t-Pa55"));
    EXPECT_EQ(ProxySettings().toString(), QStringLiteral("QString ProxySettings[Null]"));
    EXPECT_TRUE(ProxySettings().isNull());
}

TEST(NetworkTrafficStatsTest, DebugTextCountsBuckets)
{
    // The four sizes 3, 1, 0 and 2 all differ, so timelines swapped in the constructor or in the
    // text would show. The text gives sizes instead of contents, which keeps it short for full
    // timelines.
    const NetworkTrafficStats stats(200, 100, {1, 2, 3}, {4}, {}, {5, 6});
    EXPECT_EQ(stats.toString(),
              QStringLiteral("QString NetworkTrafficStats[m_intervalInMillis=200, m_maxTimelineSize=100, "
                             "m_tcpSentTimeline.size()=3, m_tcpReceivedTimeline.size()=1, m_udpSentTimeline.size()=0, "
                             "m_udpReceivedTimeline.size()=2]"));
    const NetworkTrafficStats empty;
    EXPECT_EQ(empty.intervalInMillis(), 0);
    EXPECT_TRUE(empty.tcpSentTimeline().isEmpty());
}

// Tests compare totals instead of single buckets, because the clock may cross a bucket boundary
// between two reports and spread the bytes.
qint64 sum(const QList<qint64> &list)
{
    // The start value sets the type in which std::accumulate adds; a plain 0 would add in int and
    // could narrow large byte counts. An empty list gives 0.
    return std::accumulate(list.cbegin(), list.cend(), qint64(0));
}

TEST(NetworkTrafficStatisticianTest, RealTimerAnnouncesWithoutTraffic)
{
    NetworkTrafficStatistician statistician(nullptr);
    int changes = 0;
    QObject::connect(&statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged, [&] { ++changes; });
    // The 20 ms allowance below suits coarse timers, the QTimer default, which may be 5% off: 10
    // ms on each of two 200 ms intervals, so at least 380 ms must pass.
    QElapsedTimer elapsed;
    elapsed.start();
    // The limit turns a timer that never fires into a failed check instead of an endless loop.
    QDeadlineTimer deadline(10000);
    while (changes < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(changes, 3);
    // Five a second: three announcements cannot come sooner than two intervals.
    EXPECT_GE(elapsed.elapsed(), 2 * NetworkTrafficStatistician::IntervalInMillis - 20);
    const NetworkTrafficStats stats = statistician.networkTrafficStats();
    EXPECT_EQ(stats.intervalInMillis(), 200);
    EXPECT_EQ(stats.maxTimelineSize(), 100);
    // Idle time still fills buckets, with zeros, so the timeline has entries although no bytes
    // were reported.
    EXPECT_FALSE(stats.tcpSentTimeline().isEmpty());
    EXPECT_LE(stats.tcpSentTimeline().size(), 100);
    EXPECT_EQ(sum(stats.tcpSentTimeline()), 0);
}

// Nobody listening, nothing is announced: the timer runs only while the signal has a
// receiver.
TEST(NetworkTrafficStatisticianTest, TimerRunsOnlyWhileListenedTo)
{
    NetworkTrafficStatistician statistician(nullptr);
    QTimer *timer = statistician.findChild<QTimer *>();
    // The timer exists from construction on and connecting a receiver merely starts it. ASSERT
    // ends the test here on null, since the pointer is used right after.
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    const QMetaObject::Connection connection =
        QObject::connect(&statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged, [] {});
    EXPECT_TRUE(timer->isActive());
    // The next tick after the last receiver went finds nobody.
    QObject::disconnect(connection);
    statistician.flush();
    EXPECT_FALSE(timer->isActive());
    {
        // This object is the context of the connection, so Qt disconnects the lambda when it is
        // destroyed at the end of the block. That covers a receiver that goes away without an
        // explicit disconnect.
        QObject receiver;
        QObject::connect(&statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged, &receiver, [] {});
        EXPECT_TRUE(timer->isActive());
        statistician.flush();
        EXPECT_TRUE(timer->isActive());
    }
    statistician.flush();
    EXPECT_FALSE(timer->isActive());

    // The buckets count meanwhile; a recomputation on demand has the bytes.
    statistician.onTcpBytesSent(42);
    statistician.flush();
    EXPECT_EQ(sum(statistician.networkTrafficStats().tcpSentTimeline()), 42);
}

TEST(NetworkTrafficStatisticianTest, CountsPerDirectionAndProtocol)
{
    NetworkTrafficStatistician statistician(nullptr);
    int changes = 0;
    QObject::connect(&statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged, [&] { ++changes; });
    // The amounts give each timeline a different total, so bytes booked to the wrong one change a
    // sum. Reporting bytes announces nothing by itself, which is why changes is 1 after five
    // reports and one flush.
    statistician.onTcpBytesSent(100);
    statistician.onTcpBytesSent(20);
    statistician.onTcpBytesReceived(7);
    statistician.onUdpBytesSent(3000);
    statistician.onUdpBytesReceived(1);
    statistician.flush();
    EXPECT_EQ(changes, 1);
    NetworkTrafficStats stats = statistician.networkTrafficStats();
    EXPECT_EQ(sum(stats.tcpSentTimeline()), 120);
    EXPECT_EQ(sum(stats.tcpReceivedTimeline()), 7);
    EXPECT_EQ(sum(stats.udpSentTimeline()), 3000);
    EXPECT_EQ(sum(stats.udpReceivedTimeline()), 1);

    statistician.reset();
    // Recomputes the snapshot from the cleared buckets before it is read again.
    statistician.flush();
    stats = statistician.networkTrafficStats();
    EXPECT_EQ(sum(stats.tcpSentTimeline()) + sum(stats.udpSentTimeline()), 0);
}

} // namespace
