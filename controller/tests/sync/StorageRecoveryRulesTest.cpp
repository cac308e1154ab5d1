// When the recovery after a failed write runs a cycle, and which cycle ends it: the
// pauses grow, a cycle counts only when it began after the last failure and ended
// complete, and the recovery is announced once.
#include "impl/StorageRecovery.h"

#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"

#include <gtest/gtest.h>

using controller_impl::StorageRecovery;

namespace {

class StorageRecoveryRulesTest : public ::testing::Test
{
protected:
    StorageRecoveryRulesTest()
        : recovery([this] { return isCycleRunning; },
                   [this] {
                       ++cyclesAsked;
                       if (isLoggedIn) {
                           isCycleRunning = true;
                           recovery.onCycleStarted();
                       }
                   },
                   [this] { ++recoveredCount; }, nullptr)
    {
    }

    // Advances by `ms` and tells whether a cycle was asked for meanwhile.
    bool cycleAskedWithin(qint64 ms)
    {
        const int before = cyclesAsked;
        clock.advance(ms);
        return cyclesAsked > before;
    }

    void endCycle(bool isComplete)
    {
        isCycleRunning = false;
        recovery.onCycleEnded(isComplete);
    }

    testkit::ManualGreenTimerClock clock;
    testkit::LogCapture log;
    bool isLoggedIn = true;
    bool isCycleRunning = false;
    int cyclesAsked = 0;
    int recoveredCount = 0;
    StorageRecovery recovery;
};

TEST_F(StorageRecoveryRulesTest, CyclesFollowAFailureAfterGrowingPausesUntilOneEndsComplete)
{
    recovery.onStorageFailed();
    EXPECT_TRUE(recovery.isRecovering());
    // Each cycle fails again (the disk is still full), and the next pause is longer.
    for (qint64 pause : {5000, 15000, 30000, 60000, 60000}) {
        SCOPED_TRACE(pause);
        EXPECT_FALSE(cycleAskedWithin(pause - 100));
        EXPECT_TRUE(cycleAskedWithin(100));
        recovery.onStorageFailed();
        endCycle(true);
        EXPECT_EQ(recoveredCount, 0);
    }
    EXPECT_TRUE(cycleAskedWithin(60000));
    endCycle(true);
    EXPECT_EQ(recoveredCount, 1);
    EXPECT_FALSE(recovery.isRecovering());
    EXPECT_FALSE(recovery.isRetryScheduled()) << "no more cycles of its own";
    // Later cycles announce nothing more.
    recovery.onCycleStarted();
    endCycle(true);
    EXPECT_EQ(recoveredCount, 1);
}

TEST_F(StorageRecoveryRulesTest, OnlyACompleteCycleThatBeganAfterTheLastFailureCounts)
{
    struct Case
    {
        const char *what;
        bool failureDuringTheCycle;
        bool isComplete;
        int recovered;
    };
    const Case cases[] = {
        {"complete, no failure since it began", false, true, 1},
        {"complete, a failure while it ran", true, true, 0},
        {"incomplete (a step gave up or the connection went)", false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        recoveredCount = 0;
        // A cycle that runs when the failure comes decides when it ends: no pause starts.
        recovery.onCycleStarted();
        isCycleRunning = true;
        recovery.onStorageFailed();
        EXPECT_FALSE(recovery.isRetryScheduled());
        endCycle(true);
        EXPECT_EQ(recoveredCount, 0) << "it began before the failure";
        EXPECT_TRUE(recovery.isRetryScheduled());

        ASSERT_TRUE(cycleAskedWithin(5000));
        if (c.failureDuringTheCycle)
            recovery.onStorageFailed();
        endCycle(c.isComplete);
        EXPECT_EQ(recoveredCount, c.recovered);
        EXPECT_EQ(recovery.isRecovering(), c.recovered == 0);
        EXPECT_EQ(recovery.isRetryScheduled(), c.recovered == 0);
        // Whatever is left ends with the next good cycle.
        while (recovery.isRecovering()) {
            ASSERT_TRUE(cycleAskedWithin(60000));
            endCycle(true);
        }
    }
}

TEST_F(StorageRecoveryRulesTest, WithoutALoginThePauseEndsQuietlyAndTheLoginsCycleRecovers)
{
    isLoggedIn = false;
    recovery.onStorageFailed();
    EXPECT_TRUE(cycleAskedWithin(5000));
    EXPECT_FALSE(isCycleRunning);
    EXPECT_FALSE(recovery.isRetryScheduled());
    // The login starts its cycle, which ends complete.
    isLoggedIn = true;
    recovery.onCycleStarted();
    isCycleRunning = true;
    endCycle(true);
    EXPECT_EQ(recoveredCount, 1);
}

} // namespace
