#include "AntiCongestionQueue.h"
#include "UtcClock.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

qint64 g_now = 0;
qint64 now()
{
    return g_now;
}

class AntiCongestionQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = 1'000'000;
        UtcClock::setSource(&now);
    }
    void TearDown() override { UtcClock::setSource(nullptr); }

    // One request per waiting time, each answered after that many milliseconds.
    static double factorAfter(const QList<qint64> &waitingTimes)
    {
        AntiCongestionQueue queue;
        int id = 0;
        for (qint64 waiting : waitingTimes) {
            queue.append(++id);
            g_now += waiting;
            queue.takeFirst();
        }
        return queue.correctionMultiplier();
    }
};

} // namespace

TEST_F(AntiCongestionQueueTest, FactorFromTheSpreadOfWaitingTimes)
{
    struct Case
    {
        QList<qint64> waitingTimes;
        double factor;
    };
    const Case cases[] = {
        {{}, 1.0},
        {{500}, 1.01},
        {{200, 210, 205, 230, 215}, 1.0},
        {{200, 320}, 0.99},
        {{200, 219}, 1.01},
        {{200, 220}, 1.0},
        {{200, 300}, 1.0},
        {{200, 301}, 0.99},
        // The slow first one is pushed out by five more.
        {{900, 200, 201, 202, 203, 204}, 1.01},
        {{900, 200, 201, 202, 203}, 0.99},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(factorAfter(c.waitingTimes), c.factor) << c.waitingTimes.size();
}

TEST_F(AntiCongestionQueueTest, FullAtFiveAndIdsInAppendOrder)
{
    AntiCongestionQueue queue;
    for (int id : {11, 12, 13, 14}) {
        queue.append(id);
        EXPECT_FALSE(queue.isFull());
    }
    queue.append(15);
    EXPECT_TRUE(queue.isFull());
    EXPECT_EQ(queue.takeFirst(), 11);
    EXPECT_FALSE(queue.isFull());
    EXPECT_EQ(queue.takeFirst(), 12);
    queue.reset();
    EXPECT_FALSE(queue.isFull());
    EXPECT_DOUBLE_EQ(queue.correctionMultiplier(), 1.0);
    queue.append(1);
    g_now += 40;
    queue.takeFirst();
    EXPECT_DOUBLE_EQ(queue.correctionMultiplier(), 1.01);
}

TEST_F(AntiCongestionQueueTest, TakeFirstOnEmptyQueue)
{
    testkit::LogCapture log;
    AntiCongestionQueue queue;
    EXPECT_EQ(queue.takeFirst(), -1);
    EXPECT_TRUE(log.contains(QStringLiteral("m_queue.isEmpty()")));
    EXPECT_DOUBLE_EQ(queue.correctionMultiplier(), 1.0);
}
