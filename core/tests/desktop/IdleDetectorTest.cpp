#include "misc/IdleDetector.h"
#include "misc/ScreenSaverObserver.h"
#include "misc/UserInputObserver.h"
#include "misc/UserSessionObserver.h"
#include "misc/UserSessionObserverImpl.h"
#include "time_util/GreenTimerClock.h"
#include "ScreenSaverBus.h"
#include "testkit/LogCapture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr int TickWaitMs = 4000;

// Moves the cursor until the input observer counts a movement as input: from then on
// it has a recorded position away from (0, 0), and every further movement is input.
bool establishInput()
{
    // A new observer counts its own construction as the last input; waiting longer than
    // a second before each check tells that apart from a counted movement.
    UserInputObserver *observer = UserInputObserver::instance();
    for (int i = 1; i <= 10; ++i) {
        QCursor::setPos(QPoint(100 + 10 * i, 100));
        QTest::qWait(1100);
        if (observer->millisSinceLastUserInputEvent() < 1000)
            return true;
    }
    return false;
}

// The reasons are evaluated by the detector's own timer.
bool waitForState(IdleDetector &detector, bool idle)
{
    return QTest::qWaitFor([&] { return detector.isIdle() == idle; }, 10000);
}

} // namespace

TEST(IdleDetectorTest, ProcessWideObserversAreOwnedByTheApplication)
{
    QCoreApplication *app = QCoreApplication::instance();
    ASSERT_NE(UserInputObserver::instance(), nullptr);
    EXPECT_EQ(UserInputObserver::instance()->parent(), app);
    EXPECT_EQ(UserSessionObserver::instance()->parent(), app);
    EXPECT_EQ(UserSessionObserverImpl::instance()->parent(), app);
    EXPECT_EQ(ScreenSaverObserver::instance()->parent(), app);
    EXPECT_EQ(ScreenSaverObserver::instance(), ScreenSaverObserver::instance());
}

TEST(IdleDetectorTest, CursorIsAvailableOnTheOffscreenPlatform)
{
    ASSERT_TRUE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    QCursor::setPos(QPoint(40, 30));
    EXPECT_EQ(QCursor::pos(), QPoint(40, 30));
}

TEST(IdleDetectorTest, InactivityAndInput)
{
    IdleDetector detector;
    EXPECT_FALSE(detector.isIdle());
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("NotIdle"));
    QSignalSpy spy(&detector, &IdleDetector::idleStateChanged);
    ASSERT_TRUE(establishInput()); // under the default 900 s
    EXPECT_EQ(spy.size(), 0);
    // Two seconds: the detector and the input observer both tick once a second, so a
    // movement is seen by a tick less than two seconds later.
    detector.setInactiveIntervalSec(2);

    ASSERT_TRUE(waitForState(detector, true));
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("Inactivity"));
    ASSERT_GE(spy.size(), 1);
    EXPECT_TRUE(spy.last().at(0).toBool());
    EXPECT_GT(UserInputObserver::instance()->millisSinceLastUserInputEvent(), 2000);

    // A cursor movement ends the idle state at the next tick.
    testkit::LogCapture log;
    const qsizetype signalsBefore = spy.size();
    QCursor::setPos(QPoint(300, 200));
    ASSERT_TRUE(waitForState(detector, false));
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("NotIdle"));
    EXPECT_EQ(spy.size(), signalsBefore + 1);
    EXPECT_FALSE(spy.last().at(0).toBool());
    EXPECT_TRUE(log.contains(QStringLiteral("IdleDetector state changed to:  \"NotIdle\"")));
}

TEST(IdleDetectorTest, TimeSinceInputIsMeasuredOnTheMonotonicClock)
{
    static std::atomic<qint64> now{5'000'000};
    GreenTimerClock::setSource([] { return now.load(); });
    {
        UserInputObserver observer;
        now += 7000;
        EXPECT_EQ(observer.millisSinceLastUserInputEvent(), 7000);
    }
    GreenTimerClock::setSource(nullptr);
}

TEST(IdleDetectorTest, CursorLeavingTheOriginIsNoInput)
{
    UserInputObserver *observer = UserInputObserver::instance();
    QCursor::setPos(QPoint(0, 0));
    QTest::qWait(2500); // the observer has sampled the origin
    const qint64 before = observer->millisSinceLastUserInputEvent();
    QCursor::setPos(QPoint(5, 5));
    QTest::qWait(2500);
    // Only recorded, not counted: the time since the last input kept growing.
    EXPECT_GE(observer->millisSinceLastUserInputEvent(), before + 2000);
    QCursor::setPos(QPoint(6, 6));
    EXPECT_TRUE(QTest::qWaitFor([&] { return observer->millisSinceLastUserInputEvent() < 1000; }, 3000));
}

TEST(IdleDetectorTest, SwitchingInactivityOffEndsIdleState)
{
    IdleDetector detector;
    detector.setInactiveIntervalSec(0);
    ASSERT_TRUE(waitForState(detector, true));
    EXPECT_EQ(detector.idleReason(), IdleDetector::Inactivity);
    detector.setIdleWhenInactive(false);
    EXPECT_EQ(detector.idleReason(), IdleDetector::NotIdle); // evaluated now, not stored
    EXPECT_TRUE(detector.isIdle());
    ASSERT_TRUE(waitForState(detector, false));
}

TEST(IdleDetectorTest, SessionLockNeverReportedOnLinux)
{
    EXPECT_FALSE(UserSessionObserverImpl::instance()->isSessionLocked());
    EXPECT_FALSE(UserSessionObserver::instance()->isSessionLocked());
    IdleDetector detector;
    detector.setIdleWhenInactive(false);
    detector.setIdleWhenSystemIsLocked(true);
    QTest::qWait(2200);
    EXPECT_FALSE(detector.isIdle());
}

TEST(IdleDetectorTest, ScreenSaverReasonAndItsChanges)
{
    ScreenSaverBus &bus = ScreenSaverBus::instance();
    ASSERT_TRUE(bus.isReady());
    bus.saver().setActive(true);
    ASSERT_TRUE(establishInput());

    IdleDetector detector;
    detector.setIdleWhenInactive(false);
    detector.setIdleWhenScreensaverIsActive(true);
    QSignalSpy spy(&detector, &IdleDetector::idleStateChanged);
    // The first tick creates the observer, whose first answer arrives a little later.
    ASSERT_TRUE(waitForState(detector, true));
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("ScreenSaver"));

    // Inactivity wins over the screen saver; input switches back to the screen saver
    // and is announced again with true.
    detector.setInactiveIntervalSec(2);
    detector.setIdleWhenInactive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detector.idleReasonAsString() == QLatin1String("Inactivity"); }, 10000));
    const qsizetype before = spy.size();
    QCursor::setPos(QCursor::pos() + QPoint(3, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detector.idleReasonAsString() == QLatin1String("ScreenSaver"); }, 10000));
    ASSERT_EQ(spy.size(), before + 1);
    EXPECT_TRUE(spy.last().at(0).toBool());

    detector.setIdleWhenInactive(false);
    bus.saver().setActive(false);
    ASSERT_TRUE(waitForState(detector, false));
}
