/*
 * Tests when a UdpConnectionWatcher calls a UDP channel alive: traffic must have gone both ways
 * within the last 15000 ms. The tests emit the signals of a UdpActiveObject to record traffic, set
 * the time by hand and call onService() in place of the timer, so nothing has to wait. Traffic is
 * stamped with the clock as it stands, so the time has to be set before the signal is emitted. The
 * last test also checks when the service timer runs and with what interval.
 */
#include "udp/impl/UdpConnectionWatcher.h"

#include "diagnostics/ping/UdpPingRequest.h"
#include "time_util/GreenTimer.h"
#include "udp/UdpActiveObject.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

using network_impl::UdpConnectionWatcher;

class ClockedWatcher : public UdpConnectionWatcher
{
public:
    using UdpConnectionWatcher::UdpConnectionWatcher;
    qint64 now = 1'700'000'000'000;

protected:
    qint64 currentTimeMillis() const override { return now; }
};

class UdpConnectionWatcherTest : public ::testing::Test
{
protected:
    void sent() { emit activeObject->udpBytesSent(84); }
    void accepted()
    {
        emit activeObject->incomingNetworkMessage(
            std::make_shared<client_server_protocol::UdpPingResponse>(1, client_server_protocol::ResponseError()));
    }
    // Sets the clock and leaves it there: traffic emitted afterwards carries this time.
    bool aliveAt(qint64 now)
    {
        watcher.now = now;
        watcher.onService();
        return watcher.isUdpConnectionAlive();
    }

    // The watcher takes the object as its child, as the findChild() call below relies on, and so
    // deletes it with itself.
    QPointer<UdpActiveObject> activeObject = new UdpActiveObject();
    ClockedWatcher watcher{activeObject};
    const qint64 t0 = watcher.now;
    QList<bool> changes;

    void SetUp() override
    {
        QObject::connect(&watcher, &UdpConnectionWatcher::udpConnectionAlivenessChanged,
                         [this](bool isAlive) { changes.append(isAlive); });
    }
};

TEST_F(UdpConnectionWatcherTest, TrafficOneWayNeverMakesItAlive)
{
    EXPECT_FALSE(aliveAt(t0));
    for (int i = 0; i < 5; ++i) {
        sent();
        EXPECT_FALSE(aliveAt(t0 + i * 500));
    }
    // Datagrams read but dropped are counted as bytes, never as an answer.
    emit activeObject->udpBytesReceived(100);
    EXPECT_FALSE(aliveAt(t0 + 3000));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(UdpConnectionWatcherTest, AliveUpToExactly15000MillisecondsAfterEitherDirection)
{
    struct Case
    {
        const char *name;
        qint64 sentAgo;
        qint64 receivedAgo;
        bool alive;
    };
    const Case cases[] = {
        {"both just now", 0, 0, true},
        {"received exactly 15000 ms ago", 0, 15000, true},
        {"received 15001 ms ago", 0, 15001, false},
        {"sent exactly 15000 ms ago", 15000, 0, true},
        {"sent 15001 ms ago", 15001, 0, false},
        {"both exactly 15000 ms ago", 15000, 15000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClockedWatcher w(new UdpActiveObject());
        auto *object = w.findChild<UdpActiveObject *>();
        const qint64 now = t0 + 100000;
        // The clock goes back to stamp each direction. With 15001 ms, for example, the stamp is t0
        // + 84999, and the judgement at t0 + 100000 lies just outside the window.
        w.now = now - c.sentAgo;
        emit object->udpBytesSent(1);
        w.now = now - c.receivedAgo;
        emit object->incomingNetworkMessage(
            std::make_shared<client_server_protocol::UdpPingResponse>(1, client_server_protocol::ResponseError()));
        w.now = now;
        w.onService();
        EXPECT_EQ(w.isUdpConnectionAlive(), c.alive);
    }
}

TEST_F(UdpConnectionWatcherTest, EveryChangeIsAnnouncedOnce)
{
    sent();
    accepted();
    EXPECT_TRUE(aliveAt(t0 + 500));
    EXPECT_TRUE(aliveAt(t0 + 1000));
    EXPECT_TRUE(aliveAt(t0 + 15000));
    EXPECT_FALSE(aliveAt(t0 + 15001));
    EXPECT_FALSE(aliveAt(t0 + 15500));
    // Five judgements give two entries, since only a change is announced; 15000 ms is still inside
    // the window, 15001 is not.
    EXPECT_EQ(changes, QList<bool>({true, false}));
}

TEST_F(UdpConnectionWatcherTest, ResetAnnouncesNotAliveAndTheNextTickJudgesTheRecordedTrafficAgain)
{
    sent();
    accepted();
    EXPECT_TRUE(aliveAt(t0 + 500));
    watcher.reset();
    EXPECT_FALSE(watcher.isUdpConnectionAlive());
    // reset() drops the state, not the recorded times: the traffic of t0 is 1000 ms old and makes
    // the channel alive again without any new traffic.
    EXPECT_TRUE(aliveAt(t0 + 1000));
    EXPECT_FALSE(aliveAt(t0 + 15500));
    watcher.reset(); // already not alive: nothing to announce
    EXPECT_EQ(changes, QList<bool>({true, false, true, false}));
}

} // namespace

// No tick that could change nothing: without traffic the tick stops; traffic or a reset
// starts it; while alive the next tick is the first 500 ms step past the 15000 ms window.
TEST_F(UdpConnectionWatcherTest, TicksOnlyWhileTheJudgementCanChange)
{
    GreenTimer *tick = watcher.serviceTimer();
    EXPECT_FALSE(aliveAt(t0));
    EXPECT_FALSE(tick->isActive());

    sent();
    EXPECT_TRUE(tick->isActive());
    EXPECT_EQ(tick->interval(), 500);
    EXPECT_FALSE(aliveAt(t0));
    EXPECT_FALSE(tick->isActive()) << "one way only: only traffic can change it";

    accepted();
    EXPECT_TRUE(tick->isActive());
    EXPECT_TRUE(aliveAt(t0));
    EXPECT_TRUE(tick->isActive());
    // The window includes 15000 ms, so 30 steps of 500 ms still find the channel alive and the
    // 31st, at 15500, is the first that cannot.
    EXPECT_EQ(tick->interval(), 15500);
    // Traffic while alive moves the window; the tick then finds it alive and waits again.
    watcher.now = t0 + 10000;
    sent();
    accepted();
    EXPECT_TRUE(aliveAt(t0 + 15500));
    // Traffic at t0 + 10000 counts until t0 + 25000; the first step beyond is t0 + 25500, which is
    // 10000 ms from this tick at t0 + 15500.
    EXPECT_EQ(tick->interval(), 10000);
    EXPECT_FALSE(aliveAt(t0 + 25500));
    EXPECT_FALSE(tick->isActive());

    // A reset of an alive channel judges again at the next 500 ms tick.
    watcher.now = t0 + 30000;
    sent();
    accepted();
    EXPECT_TRUE(aliveAt(t0 + 30000));
    EXPECT_EQ(tick->interval(), 15500);
    watcher.reset();
    EXPECT_TRUE(tick->isActive());
    EXPECT_EQ(tick->interval(), 500);
    EXPECT_EQ(changes, QList<bool>({true, false, true, false}));
}
