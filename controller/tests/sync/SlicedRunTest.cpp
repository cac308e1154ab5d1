// Work cut into pieces runs over turns of the event loop, each turn within its budget, and
// ends once; an owner that goes first takes the rest with it.
#include "impl/SlicedRun.h"

#include "testkit/EventLoopWait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using controller_impl::SlicedRun;

namespace {

// Counts the turns of the event loop: a zero timer fires once per turn.
class TurnCounter
{
public:
    TurnCounter()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_turns; });
        m_timer.start();
    }
    int turns() const { return m_turns; }

private:
    QTimer m_timer;
    int m_turns = 0;
};

// A piece that takes the whole budget of a turn.
void spendTurnBudget()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= SlicedRun::TurnBudgetMs) {
    }
}

TEST(SlicedRunTest, PiecesThatFillATurnRunOnePerTurnFromTheNextOnAndTheEndOnce)
{
    QObject owner;
    const TurnCounter counter;
    QList<int> pieceTurns;
    QList<int> endTurns;
    SlicedRun::start(
        &owner,
        [&] {
            pieceTurns.append(counter.turns());
            spendTurnBudget();
            return pieceTurns.size() < 5;
        },
        [&] { endTurns.append(counter.turns()); });
    EXPECT_TRUE(pieceTurns.isEmpty());
    ASSERT_TRUE(testkit::waitUntil([&] { return !endTurns.isEmpty(); }));
    ASSERT_EQ(pieceTurns.size(), 5);
    for (qsizetype i = 1; i < pieceTurns.size(); ++i)
        EXPECT_GT(pieceTurns.at(i), pieceTurns.at(i - 1)) << "piece " << i;
    EXPECT_EQ(endTurns, QList<int>{pieceTurns.last()});
    testkit::processEventsFor(20);
    EXPECT_EQ(endTurns.size(), 1);
    EXPECT_EQ(pieceTurns.size(), 5);
    // The run is gone with its end.
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST(SlicedRunTest, AnOwnerThatGoesFirstDropsThePiecesLeftAndTheEnd)
{
    auto owner = std::make_unique<QObject>();
    int pieces = 0;
    bool hasEnded = false;
    SlicedRun::start(
        owner.get(),
        [&] {
            ++pieces;
            spendTurnBudget();
            if (pieces == 2)
                owner.reset();
            return true;
        },
        [&] { hasEnded = true; });
    ASSERT_TRUE(testkit::waitUntil([&] { return owner == nullptr; }));
    testkit::processEventsFor(20);
    EXPECT_EQ(pieces, 2);
    EXPECT_FALSE(hasEnded);
}

} // namespace
