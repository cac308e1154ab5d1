#include "misc/IdleDetector.h"
#include "misc/ScreenSaverObserver.h"
#include "misc/UserInputObserver.h"
#include "misc/UserSessionObserver.h"
#include "misc/UserSessionObserverImpl.h"
#include "ScreenSaverBus.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The detector and the input observer tick once a second on timers of their own: the
// tests tick them at once instead, and move the timers' clock (GreenTimerClock).
void tick(QObject *ticking)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(ticking, "service", Qt::DirectConnection));
}

// Moves the cursor and lets the input observer sample it.
void moveCursor(const QPoint &pos)
{
    QCursor::setPos(pos);
    tick(UserInputObserver::instance());
}

// Two samples away from (0, 0): the second counts as input, now, whatever the observer
// held before; every further movement is input too.
void establishInput()
{
    moveCursor(QPoint(120, 100));
    moveCursor(QPoint(130, 100));
}

// Waits for an answer of the screen saver's service, ticking the detector meanwhile.
bool waitForState(IdleDetector &detector, bool idle)
{
    return QTest::qWaitFor(
        [&] {
            tick(&detector);
            return detector.isIdle() == idle;
        },
        10000);
}

class IdleDetectorTest : public ::testing::Test
{
protected:
    testkit::ManualGreenTimerClock clock;
};

} // namespace

TEST_F(IdleDetectorTest, ProcessWideObserversAreOwnedByTheApplication)
{
    QCoreApplication *app = QCoreApplication::instance();
    ASSERT_NE(UserInputObserver::instance(), nullptr);
    EXPECT_EQ(UserInputObserver::instance()->parent(), app);
    EXPECT_EQ(UserSessionObserver::instance()->parent(), app);
    EXPECT_EQ(UserSessionObserverImpl::instance()->parent(), app);
    EXPECT_EQ(ScreenSaverObserver::instance()->parent(), app);
    EXPECT_EQ(ScreenSaverObserver::instance(), ScreenSaverObserver::instance());
}

TEST_F(IdleDetectorTest, CursorIsAvailableOnTheOffscreenPlatform)
{
    ASSERT_TRUE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    QCursor::setPos(QPoint(40, 30));
    EXPECT_EQ(QCursor::pos(), QPoint(40, 30));
}

TEST_F(IdleDetectorTest, InactivityAndInput)
{
    IdleDetector detector;
    EXPECT_FALSE(detector.isIdle());
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("NotIdle"));
    QSignalSpy spy(&detector, &IdleDetector::idleStateChanged);
    establishInput();
    detector.setInactiveIntervalSec(2);

    // Idle once more than the interval has passed since the last input.
    clock.advanceWithoutTick(2000);
    tick(&detector);
    EXPECT_FALSE(detector.isIdle());
    EXPECT_EQ(spy.size(), 0);
    clock.advanceWithoutTick(1);
    tick(&detector);
    EXPECT_TRUE(detector.isIdle());
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("Inactivity"));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_TRUE(spy.last().at(0).toBool());
    EXPECT_EQ(UserInputObserver::instance()->millisSinceLastUserInputEvent(), 2001);

    // A cursor movement ends the idle state at the detector's next tick.
    testkit::LogCapture log;
    moveCursor(QPoint(300, 200));
    EXPECT_TRUE(detector.isIdle());
    tick(&detector);
    EXPECT_FALSE(detector.isIdle());
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("NotIdle"));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_FALSE(spy.last().at(0).toBool());
    EXPECT_TRUE(log.contains(QStringLiteral("IdleDetector state changed to:  \"NotIdle\"")));
}

TEST_F(IdleDetectorTest, TimeSinceInputIsMeasuredOnTheMonotonicClock)
{
    UserInputObserver observer;
    clock.advanceWithoutTick(7000);
    EXPECT_EQ(observer.millisSinceLastUserInputEvent(), 7000);
}

TEST_F(IdleDetectorTest, CursorLeavingTheOriginIsNoInput)
{
    UserInputObserver *observer = UserInputObserver::instance();
    establishInput();
    moveCursor(QPoint(0, 0)); // input, and the origin recorded
    const qint64 before = observer->millisSinceLastUserInputEvent();
    clock.advanceWithoutTick(2500);
    moveCursor(QPoint(5, 5));
    // Only recorded, not counted: the time since the last input kept growing.
    EXPECT_EQ(observer->millisSinceLastUserInputEvent(), before + 2500);
    clock.advanceWithoutTick(100);
    moveCursor(QPoint(6, 6));
    EXPECT_EQ(observer->millisSinceLastUserInputEvent(), 0);
}

TEST_F(IdleDetectorTest, SwitchingInactivityOffEndsIdleState)
{
    IdleDetector detector;
    detector.setInactiveIntervalSec(0);
    establishInput();
    clock.advanceWithoutTick(1);
    tick(&detector);
    ASSERT_TRUE(detector.isIdle());
    EXPECT_EQ(detector.idleReason(), IdleDetector::Inactivity);
    detector.setIdleWhenInactive(false);
    EXPECT_EQ(detector.idleReason(), IdleDetector::NotIdle); // evaluated now, not stored
    EXPECT_TRUE(detector.isIdle());
    tick(&detector);
    EXPECT_FALSE(detector.isIdle());
}

TEST_F(IdleDetectorTest, SessionLockNeverReportedOnLinux)
{
    EXPECT_FALSE(UserSessionObserverImpl::instance()->isSessionLocked());
    EXPECT_FALSE(UserSessionObserver::instance()->isSessionLocked());
    IdleDetector detector;
    detector.setIdleWhenInactive(false);
    detector.setIdleWhenSystemIsLocked(true);
    clock.advanceWithoutTick(2000);
    tick(&detector);
    EXPECT_FALSE(detector.isIdle());
}

TEST_F(IdleDetectorTest, ScreenSaverReasonAndItsChanges)
{
    ScreenSaverBus &bus = ScreenSaverBus::instance();
    ASSERT_TRUE(bus.isReady());
    bus.saver().setActive(true);
    establishInput();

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
    clock.advanceWithoutTick(2001);
    tick(&detector);
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("Inactivity"));
    const qsizetype before = spy.size();
    moveCursor(QCursor::pos() + QPoint(3, 3));
    tick(&detector);
    EXPECT_EQ(detector.idleReasonAsString(), QStringLiteral("ScreenSaver"));
    ASSERT_EQ(spy.size(), before + 1);
    EXPECT_TRUE(spy.last().at(0).toBool());

    detector.setIdleWhenInactive(false);
    bus.saver().setActive(false);
    ASSERT_TRUE(waitForState(detector, false));
}
