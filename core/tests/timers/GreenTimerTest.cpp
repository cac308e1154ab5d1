#include "time_util/GreenTimer.h"
#include "time_util/RefreshTimer.h"
#include "time_util/GreenTimerClock.h"
#include "time_util/impl/GreenTimerContext.h"

#include "testkit/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using green_timer_impl::GreenTimerContext;

namespace {

std::atomic<qint64> g_now{1'000'000};

qint64 fakeNow()
{
    return g_now.load();
}

} // namespace

// Green timers on the real event loop and master timer, with the due-time clock under
// the test's control: a tick fires what is due at the fake time.
class GreenTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = 1'000'000;
        GreenTimerClock::setSource(&fakeNow);
        m_master = GreenTimerContext::instanceForCurrentThread()->findChild<QTimer *>();
        ASSERT_NE(m_master, nullptr);
        QObject::connect(m_master, &QTimer::timeout, &m_tickCounter, [this] { ++m_ticks; });
    }

    void TearDown() override { GreenTimerClock::setSource(nullptr); }

    // Lets one master tick pass (at least; ticks are real 50 ms). A stopped master
    // timer has nothing to fire: then the pending events are handled instead.
    void tick()
    {
        if (!m_master->isActive()) {
            QCoreApplication::processEvents();
            return;
        }
        const int target = m_ticks + 1;
        ASSERT_TRUE(testkit::waitUntil([&] { return m_ticks >= target; }));
    }

    void advance(qint64 ms) { g_now += ms; }

    QTimer *m_master = nullptr;
    QObject m_tickCounter;
    int m_ticks = 0;
};

TEST_F(GreenTimerTest, ScheduleAndRemainingTime)
{
    GreenTimer timer;
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.remainingTime(), -1);
    EXPECT_FALSE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 0);

    timer.start(1000);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(timer.remainingTime(), 975);
    advance(1000);
    // Due, but no tick has come yet.
    EXPECT_EQ(timer.remainingTime(), -25);

    // A restart counts from now; setInterval leaves the schedule alone.
    timer.start();
    EXPECT_EQ(timer.remainingTime(), 975);
    timer.setInterval(300);
    EXPECT_EQ(timer.remainingTime(), 975);

    timer.stop();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.remainingTime(), -1);
    timer.stop();
}

TEST_F(GreenTimerTest, FiresAtTheFirstTickAfterTheDueTime)
{
    GreenTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++fired; });

    timer.start(0);
    EXPECT_EQ(fired, 0); // never synchronously
    tick();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());

    timer.start(100); // due at now + 75
    advance(75);
    tick();
    EXPECT_EQ(fired, 1); // not strictly before now
    advance(1);
    tick();
    EXPECT_EQ(fired, 2);
    tick();
    EXPECT_EQ(fired, 2);
}

TEST_F(GreenTimerTest, RepeatingTimerIsRescheduledBeforeItsTimeout)
{
    GreenTimer timer;
    timer.setInterval(100);
    int fired = 0;
    qint64 remainingInHandler = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] {
        ++fired;
        remainingInHandler = timer.remainingTime();
    });
    timer.start();
    timer.setInterval(300); // for the next schedule only
    advance(100);
    tick();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(remainingInHandler, 275);
    advance(300);
    tick();
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(timer.isActive());
}

TEST_F(GreenTimerTest, HandlersCanEndTheRepetition)
{
    GreenTimer stopping;
    stopping.setInterval(10);
    int stoppingFired = 0;
    QObject::connect(&stopping, &GreenTimer::timeout, [&] {
        ++stoppingFired;
        stopping.stop();
    });

    // Turned single-shot while it fires: one more timeout is already scheduled.
    GreenTimer turning;
    turning.setInterval(10);
    int turningFired = 0;
    QObject::connect(&turning, &GreenTimer::timeout, [&] {
        ++turningFired;
        turning.setSingleShot(true);
    });

    stopping.start();
    turning.start();
    for (int i = 0; i < 4; ++i) {
        advance(50);
        tick();
    }
    EXPECT_EQ(stoppingFired, 1);
    EXPECT_EQ(turningFired, 2);
    EXPECT_FALSE(stopping.isActive());
    EXPECT_FALSE(turning.isActive());
}

TEST_F(GreenTimerTest, FiringOrderIsDueTimeThenLatestScheduledFirst)
{
    std::vector<std::unique_ptr<GreenTimer>> timers;
    QStringList order;
    auto make = [&](const QString &name, qint64 interval) {
        auto timer = std::make_unique<GreenTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &GreenTimer::timeout, [&order, name] { order << name; });
        timer->start(interval);
        timers.push_back(std::move(timer));
    };
    make("a", 100);
    make("b", 100);
    make("late", 200);
    make("c", 100);
    make("early", 50);
    // A restart moves a timer behind its new equals.
    make("d", 100);
    timers[0]->start(100);

    advance(500);
    tick();
    EXPECT_EQ(order, QStringList({"early", "a", "d", "c", "b", "late"}));
}

TEST_F(GreenTimerTest, StopAndDeleteDuringAServicePass)
{
    // All three are due in the same pass, fired in the order first, second, third.
    GreenTimer third;
    GreenTimer second;
    auto *first = new GreenTimer;
    auto *deleted = new GreenTimer;
    QPointer<GreenTimer> deletedGuard(deleted);
    for (GreenTimer *timer : {deleted, &third, &second, first})
        timer->setSingleShot(true);

    QStringList fired;
    QObject::connect(deleted, &GreenTimer::timeout, [&] { fired << "deleted"; });
    QObject::connect(&third, &GreenTimer::timeout, [&] { fired << "third"; });
    QObject::connect(&second, &GreenTimer::timeout, [&] {
        fired << "second";
        delete deleted; // due later in this pass: never fires
    });
    QObject::connect(first, &GreenTimer::timeout, [&] {
        fired << "first";
        third.stop(); // already taken out for this pass: still fires
        delete first; // deleting itself in its own handler is fine
    });

    deleted->start(40);
    third.start(30);
    second.start(20);
    first->start(10);
    advance(100);
    tick();
    EXPECT_EQ(fired, QStringList({"first", "second", "third"}));
    EXPECT_FALSE(deletedGuard);
    EXPECT_FALSE(third.isActive());
}

TEST_F(GreenTimerTest, DeletingAScheduledTimerRemovesItsSchedule)
{
    int fired = 0;
    auto *timer = new GreenTimer;
    QObject::connect(timer, &GreenTimer::timeout, [&] { ++fired; });
    timer->start(10);
    delete timer;
    advance(100);
    tick();
    EXPECT_EQ(fired, 0);
}

TEST_F(GreenTimerTest, ManyTimersShareOneMasterTimer)
{
    constexpr int Count = 2000;
    std::vector<std::unique_ptr<GreenTimer>> timers;
    std::vector<int> order;
    for (int i = 0; i < Count; ++i) {
        auto timer = std::make_unique<GreenTimer>();
        timer->setSingleShot(true);
        // Intervals in a scrambled order; each distinct.
        const qint64 interval = (qint64(i) * 7919) % Count;
        QObject::connect(timer.get(), &GreenTimer::timeout,
                         [&order, interval] { order.push_back(int(interval)); });
        timer->start(interval);
        timers.push_back(std::move(timer));
    }
    EXPECT_EQ(GreenTimerContext::instanceForCurrentThread()->findChildren<QTimer *>().size(), 1);

    advance(Count / 2);
    tick();
    ASSERT_EQ(int(order.size()), Count / 2 + 25);
    advance(Count);
    tick();
    ASSERT_EQ(int(order.size()), Count);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(order[size_t(i)], i);
}

TEST_F(GreenTimerTest, MasterTimerRunsOnlyWhileATimerIsScheduled)
{
    EXPECT_FALSE(m_master->isActive());
    GreenTimer once;
    once.setSingleShot(true);
    GreenTimer repeating;
    int repeats = 0;
    QObject::connect(&repeating, &GreenTimer::timeout, [&] { ++repeats; });

    once.start(100);
    EXPECT_TRUE(m_master->isActive());
    once.stop();
    EXPECT_FALSE(m_master->isActive());

    once.start(100);
    repeating.start(100);
    advance(100);
    tick();
    EXPECT_EQ(repeats, 1);
    // The repeating timer keeps the master running after the single shot is done.
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(m_master->isActive());
    repeating.stop();
    EXPECT_FALSE(m_master->isActive());

    // A single shot that fires leaves the master stopped; so does destroying the last timer.
    once.start(10);
    advance(10);
    tick();
    EXPECT_FALSE(m_master->isActive());
    {
        GreenTimer shortLived;
        shortLived.start(1000);
        EXPECT_TRUE(m_master->isActive());
    }
    EXPECT_FALSE(m_master->isActive());
}

TEST(GreenTimerIdleThreadTest, QueriesAndStopCreateNoContext)
{
    QThread thread;
    std::atomic<bool> done{false};
    std::atomic<bool> hadContextBefore{true};
    std::atomic<bool> hasContextAfterQueries{true};
    std::atomic<bool> hasContextAfterStart{false};
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&context, [&] {
        hadContextBefore = GreenTimerContext::existingInstanceForCurrentThread() != nullptr;
        GreenTimer timer;
        const bool idle = !timer.isActive() && timer.remainingTime() == -1;
        timer.stop();
        hasContextAfterQueries = !idle || GreenTimerContext::existingInstanceForCurrentThread() != nullptr;
        timer.start(1000);
        hasContextAfterStart = GreenTimerContext::existingInstanceForCurrentThread() != nullptr;
        done = true;
    });
    ASSERT_TRUE(testkit::waitUntil([&] { return done.load(); }));
    EXPECT_FALSE(hadContextBefore.load());
    EXPECT_FALSE(hasContextAfterQueries.load());
    EXPECT_TRUE(hasContextAfterStart.load());
    thread.quit();
    thread.wait();
}

TEST(GreenTimerRealClockTest, FiresOnTheMonotonicClockInItsOwnThread)
{
    // Wide bounds: the timer fires, not too early, in the thread that started it.
    GreenTimer timer;
    timer.setSingleShot(true);
    bool fired = false;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    timer.start(200);
    EXPECT_LE(timer.remainingTime(), 175);
    EXPECT_GT(timer.remainingTime(), 100);
    ASSERT_TRUE(testkit::waitUntil([&] { return fired; }));
    EXPECT_GE(elapsed.elapsed(), 175);

    QThread thread;
    std::atomic<QThread *> firedIn{nullptr};
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&context, [&] {
        auto *inThread = new GreenTimer(&context);
        inThread->setSingleShot(true);
        QObject::connect(inThread, &GreenTimer::timeout, [&] { firedIn = QThread::currentThread(); });
        inThread->start(10);
    });
    ASSERT_TRUE(testkit::waitUntil([&] { return firedIn.load() != nullptr; }));
    EXPECT_EQ(firedIn.load(), &thread);
    thread.quit();
    thread.wait();
}

// On the real clock the master sleeps until the earliest due time: a thread whose timers
// are far off does not wake every tick.
TEST(GreenTimerRealClockTest, MasterSleepsUntilTheEarliestDueTime)
{
    QTimer *master = GreenTimerContext::instanceForCurrentThread()->findChild<QTimer *>();
    ASSERT_NE(master, nullptr);
    int wakeUps = 0;
    QObject counter;
    QObject::connect(master, &QTimer::timeout, &counter, [&] { ++wakeUps; });
    constexpr qint64 HourMs = 3600 * 1000;

    GreenTimer far;
    far.start(HourMs);
    ASSERT_TRUE(master->isActive());
    EXPECT_GT(master->remainingTime(), HourMs - 1000);
    EXPECT_LE(master->remainingTime(), HourMs + GreenTimerContext::MasterTimerIntervalMs);

    // A nearer timer brings the wake-up forward; once it has fired, the master sleeps
    // until the far one again.
    GreenTimer near;
    near.setSingleShot(true);
    bool fired = false;
    QObject::connect(&near, &GreenTimer::timeout, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    near.start(300);
    EXPECT_LE(master->remainingTime(), 300 + GreenTimerContext::MasterTimerIntervalMs);
    ASSERT_TRUE(testkit::waitUntil([&] { return fired; }));
    EXPECT_GE(elapsed.elapsed(), 275);
    // Ticking every 50 ms would have woken six times; an early coarse wake-up may add one.
    EXPECT_LE(wakeUps, 2);
    ASSERT_TRUE(master->isActive());
    EXPECT_GT(master->remainingTime(), HourMs - 2000);

    // A repeating timer wakes once per interval, not once per tick.
    GreenTimer repeating;
    int repeats = 0;
    QObject::connect(&repeating, &GreenTimer::timeout, [&] { ++repeats; });
    wakeUps = 0;
    repeating.start(200);
    ASSERT_TRUE(testkit::waitUntil([&] { return repeats >= 3; }));
    EXPECT_LE(wakeUps, 2 * repeats);
    repeating.stop();

    far.stop();
    EXPECT_FALSE(master->isActive());
}

class RefreshTimerTest : public GreenTimerTest
{
};

TEST_F(RefreshTimerTest, FirstRequestRefreshesAtTheNextTick)
{
    RefreshTimer refresh;
    int refreshes = 0;
    QObject::connect(&refresh, &RefreshTimer::timeout, [&] { ++refreshes; });
    EXPECT_FALSE(refresh.isActive());
    refresh.start();
    EXPECT_TRUE(refresh.isActive());
    EXPECT_EQ(refreshes, 0);
    tick();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(refresh.isActive());

    // A quiet half second later: again at once.
    advance(501);
    refresh.start();
    tick();
    EXPECT_EQ(refreshes, 2);

    refresh.start();
    refresh.stop();
    advance(1000);
    tick();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RefreshTimerTest, CloseRequestsMergeIntoOneDeferredRefresh)
{
    RefreshTimer refresh;
    int refreshes = 0;
    QObject::connect(&refresh, &RefreshTimer::timeout, [&] { ++refreshes; });
    refresh.start();
    tick();
    ASSERT_EQ(refreshes, 1);

    advance(200);
    refresh.start();
    advance(100);
    refresh.start(); // 500 ms from here, minus the early-fire margin
    advance(474);
    tick();
    EXPECT_EQ(refreshes, 1);
    advance(2);
    tick();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RefreshTimerTest, AContinuousStreamStillRefreshesAboutEverySecond)
{
    RefreshTimer refresh;
    int refreshes = 0;
    QObject::connect(&refresh, &RefreshTimer::timeout, [&] { ++refreshes; });
    refresh.start();
    tick();
    ASSERT_EQ(refreshes, 1);

    for (int t = 100; t <= 1000; t += 100) {
        advance(100);
        refresh.start();
        tick();
        ASSERT_EQ(refreshes, 1) << t;
    }
    advance(100); // 1100 ms after the refresh, more than the pending threshold
    refresh.start();
    tick();
    EXPECT_EQ(refreshes, 2);
}
