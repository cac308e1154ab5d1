// The server's limits one by one: pacing of typing states, login back-off, connection
// caps, the memory budget, the frame limit of what goes out, envelope heads, response
// budgets and log text.
#include "ServerErrorEvent.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "impl/ConnectionGate.h"
#include "impl/EnvelopeLimits.h"
#include "impl/LogText.h"
#include "impl/LoginThrottle.h"
#include "impl/MemoryBudget.h"
#include "impl/OutgoingFrame.h"
#include "impl/ResponseBudget.h"
#include "impl/TypingRelay.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/sync/TextMessagesResponse.h"
#include "testkit/HostileClients.h"
#include "testkit/LogCapture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

namespace csp = client_server_protocol;
using namespace ombrix_server_impl;

namespace {

// The base time, in milliseconds. The tests pass T0 plus an offset into each timed call, so
// nothing sleeps, and an edge such as 999 against 1000 can be hit exactly.
constexpr qint64 T0 = 1'800'000'000'000;

// The parameters are ordered by how often the tests vary them, not as the constructor takes them:
// user and room come first there. With the defaults, calls share user 2, room 5 and parent 0, so
// they meet the same pacing entry in the relay.
csp::TypingStateBroadcast typing(bool isTyping, qint64 parent = 0, qint64 user = 2, qint64 room = 5)
{
    return csp::TypingStateBroadcast(user, room, isTyping, -1, parent);
}

// Table test: each case feeds its steps in order to a fresh relay, checks the decision on every
// step, then asks once what is due. The decisions depend on the earlier steps of the same case, so
// reordering steps changes what is expected.
TEST(TypingRelayTest, StatesArePacedPerUserAndRoomAndTheLastWordIsKept)
{
    using D = TypingRelay::Decision;
    // One state offered to the relay and the answer expected for it. HeldBack means a later
    // takeDue may hand the state out; Repeated covers both a duplicate and a stop that merely
    // cancels a held start.
    struct Step
    {
        qint64 at;
        csp::TypingStateBroadcast state;
        D decision;
    };
    const struct
    {
        const char *name;
        QList<Step> steps;
        // Held-back states that come out at the time, as (parent, typing) pairs.
        qint64 dueAt;
        // Must be listed in ascending order of parent, then typing, because the actual result is
        // sorted that way before the comparison.
        QList<QPair<qint64, bool>> due;
    } cases[] = {
        {"a start goes at once, a stop too, a start after it waits for the second",
         {{T0, typing(true), D::RelayNow}, {T0 + 10, typing(false), D::RelayNow}, {T0 + 20, typing(true), D::HeldBack}},
         T0 + 1000,
         {{0, true}}},
        {"nothing is due before the second has passed",
         {{T0, typing(true), D::RelayNow}, {T0 + 10, typing(false), D::RelayNow}, {T0 + 20, typing(true), D::HeldBack}},
         T0 + 999,
         {}},
        {"a stop cancels the start that waits",
         {{T0, typing(true), D::RelayNow},
          {T0 + 10, typing(false), D::RelayNow},
          {T0 + 20, typing(true), D::HeldBack},
          {T0 + 30, typing(false), D::Repeated}},
         T0 + 1000,
         {}},
        {"repeats within the second are dropped, and so is a stop of nothing",
         {{T0, typing(false), D::Repeated},
          {T0 + 1, typing(true), D::RelayNow},
          {T0 + 2, typing(true), D::Repeated},
          {T0 + 3, typing(false), D::RelayNow},
          {T0 + 4, typing(false), D::Repeated}},
         T0 + 5000,
         {}},
        {"a renewal after the second goes out",
         {{T0, typing(true), D::RelayNow}, {T0 + 5000, typing(true), D::RelayNow}},
         T0 + 6000,
         {}},
        {"each composer's start waits for the second",
         {{T0, typing(true, 0), D::RelayNow},
          {T0 + 1, typing(true, 7), D::HeldBack},
          {T0 + 2, typing(true, 8), D::HeldBack},
          {T0 + 3, typing(true, 7), D::Repeated},
          {T0 + 4, typing(false, 0), D::RelayNow}},
         T0 + 1000,
         {{7, true}, {8, true}}},
        {"other users and rooms have their own pace",
         {{T0, typing(true, 0, 2, 5), D::RelayNow},
          {T0 + 1, typing(true, 0, 3, 5), D::RelayNow},
          {T0 + 2, typing(true, 0, 2, 6), D::RelayNow}},
         T0 + 1000,
         {}},
    };
    // The relay is built inside the loop so that no pacing entry from one case reaches the next.
    // The trace adds the case's name to a failure, and the step's offset from T0 tells which step
    // it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TypingRelay relay;
        for (const Step &step : c.steps)
            EXPECT_EQ(relay.admit(step.state, step.at), step.decision) << step.at - T0;
        QList<QPair<qint64, bool>> due;
        for (const csp::TypingStateBroadcast &state : relay.takeDue(c.dueAt))
            due.append({state.parentTextMessageId(), state.isTyping()});
        // Sorting makes the check independent of the order in which takeDue returns the composers.
        std::sort(due.begin(), due.end());
        EXPECT_EQ(due, c.due);
        // What came out is not due again.
        if (!due.isEmpty())
            EXPECT_TRUE(relay.takeDue(c.dueAt + 5000).isEmpty());
    }
}

// Bounds what one user can cause in one room: two relays out of 10000 states, a single entry, and
// a limited number of held starts. It then checks the two ways an entry goes away, by age and by
// forgetUser.
TEST(TypingRelayTest, FloodKeepsOneEntryAndFewHeldStatesAndOldEntriesAreForgotten)
{
    TypingRelay relay;
    int relayed = 0;
    // i / 100 spreads the states over T0 to T0 + 99, all inside one second. Parent and typing
    // repeat every six steps: i = 0 starts parent 0 and is relayed, i = 2 starts parent 2 and is
    // held, i = 3 stops parent 0 and is relayed, i = 5 stops parent 2 and cancels its held start.
    // At i = 6 parent 0 starts again, but the second is not over, so it has to wait.
    for (int i = 0; i < 10000; ++i)
        relayed += relay.admit(typing(i % 2 == 0, i % 3), T0 + i / 100) == TypingRelay::Decision::RelayNow;
    // One start and its stop.
    EXPECT_EQ(relayed, 2);
    EXPECT_EQ(relay.entryCount(), 1);
    EXPECT_LE(relay.takeDue(T0 + 1000).size(), TypingRelay::MaxComposersPerRoom);
    // This call has two effects: nothing is due, and the entry, idle for the whole forgetting time
    // since the release at T0 + 1000, is removed. The count of 0 below depends on it.
    EXPECT_TRUE(relay.takeDue(T0 + 1000 + TypingRelay::ForgetAfterInMillis).isEmpty());
    EXPECT_EQ(relay.entryCount(), 0);
    relay.admit(typing(true), T0);
    // 2 is the default user of typing(), so this removes the entry just made, without waiting for
    // its age.
    relay.forgetUser(2);
    EXPECT_EQ(relay.entryCount(), 0);
}

// Follows the count kept for one account and address pair through free failures, doubling, the
// ceiling and clearing, and shows that a second count per account works beside it.
TEST(LoginThrottleTest, WaitsDoubleAfterTheFreeFailuresUpToTheLongest)
{
    const QHostAddress address(QStringLiteral("192.0.2.1"));
    const QHostAddress other(QStringLiteral("192.0.2.2"));
    LoginThrottle throttle(4);
    // The wait is asked before each failure is recorded, as at a real attempt: failures one to
    // five all meet a wait of 0, and the fifth one starts the back-off.
    for (int i = 0; i < LoginThrottle::FreeFailuresPerAccountAndAddress; ++i) {
        EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0), 0) << i;
        throttle.recordFailure(7, address, T0);
    }
    // 5 failures of the account from the address: 1 s after the last; each further
    // failure doubles it.
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0), 1000);
    // The result is the time left, not the full wait: 1000 - 400 = 600. At exactly 1000 ms the
    // attempt is free again.
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0 + 400), 600);
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0 + 1000), 0);
    // The sixth failure. The count survives a wait that has run out, so the next wait is 2000 and
    // not 1000 again.
    throttle.recordFailure(7, address, T0 + 1000);
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0 + 1000), 2000);
    // 26 failures now. Doubling from 1000 at the fifth without a ceiling would give 1000 * 2^21
    // ms, so the result has to be cut to the longest wait.
    for (int i = 0; i < 20; ++i)
        throttle.recordFailure(7, address, T0 + 2000);
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0 + 2000), LoginThrottle::LongestWaitInMillis);
    // Another account of the same address is free, and so are unknown names there.
    EXPECT_EQ(throttle.waitBeforeAttempt(8, address, T0 + 2000), 0);
    // -1 stands for a name that has no account. Such attempts have their own count per address,
    // which the failures of account 7 did not touch.
    EXPECT_EQ(throttle.waitBeforeAttempt(-1, address, T0 + 2000), 0);
    // The account has failed 26 times in all: it is held back from other addresses too.
    EXPECT_EQ(throttle.waitBeforeAttempt(7, other, T0 + 2000), LoginThrottle::LongestWaitInMillis);
    // A success clears the account.
    throttle.recordSuccess(7, other);
    // Success from the other address clears the account's overall count but not the pair of
    // account and first address. That pair keeps its wait until a login succeeds from there, as
    // the next lines show.
    EXPECT_EQ(throttle.waitBeforeAttempt(7, other, T0 + 2000), 0);
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0 + 2000), LoginThrottle::LongestWaitInMillis);
    throttle.recordSuccess(7, address);
    EXPECT_EQ(throttle.waitBeforeAttempt(7, address, T0 + 2000), 0);
    // Failures are forgotten in the end.
    throttle.recordFailure(8, address, T0 + 2000);
    // With the failure recorded just before, these make six for account 8 at this address, one
    // more than the free ones.
    for (int i = 0; i < LoginThrottle::FreeFailuresPerAccountAndAddress; ++i)
        throttle.recordFailure(8, address, T0 + 2000);
    EXPECT_GT(throttle.waitBeforeAttempt(8, address, T0 + 2000), 0);
    throttle.expire(T0 + 2000 + LoginThrottle::LongestWaitInMillis + 60000);
    EXPECT_EQ(throttle.waitBeforeAttempt(8, address, T0 + 2000 + LoginThrottle::LongestWaitInMillis + 60000), 0);
}

// Covers guessing that stays under the pair count. The throttle keeps separate counts per pair,
// per account and, for names without account, per address; each is driven to its own threshold
// while the others must stay at 0.
TEST(LoginThrottleTest, GuessesSpreadOverAddressesAndNamesWithoutAccountAreHeldBackApart)
{
    LoginThrottle throttle(4);
    const auto addressNumber = [](int i) { return QHostAddress(quint32(0xc0000200 + i)); };
    // Four guesses at account 7 from each of five addresses: no pair reaches its free
    // failures, the account reaches its own.
    for (int a = 0; a < 5; ++a) {
        // One short of the free failures, so the pair never causes a wait. Five addresses with
        // four failures each make 20 for the account, and the wait is still 0 before the
        // twentieth.
        for (int i = 0; i < LoginThrottle::FreeFailuresPerAccountAndAddress - 1; ++i) {
            EXPECT_EQ(throttle.waitBeforeAttempt(7, addressNumber(a), T0), 0) << a << ' ' << i;
            throttle.recordFailure(7, addressNumber(a), T0);
        }
    }
    // Address 9 has no history, so the 1000 can come only from the account's count. Account 8
    // stays free at an address that has guessed at account 7.
    EXPECT_EQ(throttle.waitBeforeAttempt(7, addressNumber(9), T0), 1000);
    EXPECT_EQ(throttle.waitBeforeAttempt(8, addressNumber(0), T0), 0);
    // Names without account count per address, apart from the accounts.
    for (int i = 0; i < LoginThrottle::FreeFailuresPerAddress; ++i)
        throttle.recordFailure(-1, addressNumber(1), T0);
    // Address 1 already has four failures at account 7. The wait is the first step of 1000 and not
    // a longer one, so those were not added to this count.
    EXPECT_EQ(throttle.waitBeforeAttempt(-1, addressNumber(1), T0), 1000);
    EXPECT_EQ(throttle.waitBeforeAttempt(-1, addressNumber(2), T0), 0);
    EXPECT_EQ(throttle.waitBeforeAttempt(8, addressNumber(1), T0), 0);
}

// Two bounds on what the throttle spends: password checks running at once, set by the constructor
// argument, and the number of tracked entries.
TEST(LoginThrottleTest, PasswordCheckSlotsAreBoundedAndTrackedEntriesToo)
{
    LoginThrottle throttle(3);
    EXPECT_TRUE(throttle.tryStartCheck());
    EXPECT_TRUE(throttle.tryStartCheck());
    EXPECT_TRUE(throttle.tryStartCheck());
    // A refused start takes no slot, so it needs no finishCheck. One finish makes room for exactly
    // one further start, and the pending count is back at 3.
    EXPECT_FALSE(throttle.tryStartCheck());
    throttle.finishCheck();
    EXPECT_TRUE(throttle.tryStartCheck());
    EXPECT_EQ(throttle.pendingChecks(), 3);

    // Many addresses: the one idle longest makes room; the newest stay.
    for (int i = 0; i < LoginThrottle::MaxTrackedEntries + 10; ++i) {
        const QHostAddress address(quint32(0x0a000000 + i));
        // Exactly the number of failures that triggers the first wait, so a tracked address can be
        // told from a dropped one, which counts from zero again.
        for (int f = 0; f < LoginThrottle::FreeFailuresPerAddress; ++f)
            throttle.recordFailure(-1, address, T0 + i);
    }
    EXPECT_EQ(throttle.waitBeforeAttempt(-1, QHostAddress(quint32(0x0a000000)), T0 + 20000), 0);
    // The newest address failed at T0 + MaxTrackedEntries + 9, later than the time asked about, so
    // its wait cannot have run out. A result of 0 would mean that its entry was dropped.
    EXPECT_GT(throttle.waitBeforeAttempt(-1, QHostAddress(quint32(0x0a000000 + LoginThrottle::MaxTrackedEntries + 9)),
                                         T0 + LoginThrottle::MaxTrackedEntries),
              0);
}

// One admission: the ticket and the connections that made room for it.
struct Admitted
{
    // 0 means refused; an admitted connection has a nonzero ticket.
    ConnectionGate::Ticket ticket = 0;
    std::vector<ConnectionGate::Ticket> evicted;
};

// Starts with an empty list for every admission, so evictions of earlier calls cannot mix into the
// result.
Admitted admit(ConnectionGate &gate, const QHostAddress &address, qint64 now)
{
    Admitted admitted;
    admitted.ticket = gate.admit(address, now, &admitted.evicted);
    return admitted;
}

using Tickets = std::vector<ConnectionGate::Ticket>;

// Runs one gate through the cap per address, then the cap on all connections not yet logged in,
// then a tie, and finally checks the counters against these three evictions.
TEST(ConnectionGateTest, OverACapTheConnectionSilentLongestMakesRoomFromTheFullestAddress)
{
    const QHostAddress a(QStringLiteral("192.0.2.1"));
    const QHostAddress b(QStringLiteral("192.0.2.2"));
    const QHostAddress c(QStringLiteral("192.0.2.3"));
    // In order: 100 open connections, 5 of them not yet logged in, 3 of those from one address.
    // The first cap is never reached here, so the evictions come from the other two.
    ConnectionGate gate(ConnectionGate::Limits{100, 5, 3});
    const ConnectionGate::Ticket a1 = admit(gate, a, T0 + 1).ticket;
    const ConnectionGate::Ticket a2 = admit(gate, a, T0 + 2).ticket;
    const ConnectionGate::Ticket a3 = admit(gate, a, T0 + 3).ticket;
    ASSERT_TRUE(a1 && a2 && a3);
    EXPECT_EQ(gate.pendingCount(a), 3);

    // The address is at its cap: its connection silent longest goes, even though a2 is
    // older, once a1 has done something since.
    gate.noteProgress(a1, T0 + 4, false);
    Admitted a4 = admit(gate, a, T0 + 5);
    EXPECT_TRUE(a4.ticket);
    EXPECT_EQ(a4.evicted, Tickets{a2});
    EXPECT_EQ(gate.pendingCount(a), 3);

    // The whole budget fills; then the fullest address makes room, not the others.
    const ConnectionGate::Ticket b1 = admit(gate, b, T0 + 6).ticket;
    Admitted c1 = admit(gate, c, T0 + 7);
    ASSERT_TRUE(b1 && c1.ticket);
    EXPECT_TRUE(c1.evicted.empty());
    // c holds one connection and is below its own cap, but five are pending in all. Address a has
    // three, and among them a3 has been silent since T0 + 3, a1 since T0 + 4 and a4 since T0 + 5.
    Admitted c2 = admit(gate, c, T0 + 8);
    EXPECT_TRUE(c2.ticket);
    EXPECT_EQ(c2.evicted, Tickets{a3});
    // a and c hold two each now, b one: one of the two fullest makes room.
    Admitted b2 = admit(gate, b, T0 + 9);
    ASSERT_EQ(b2.evicted.size(), 1u);
    // The test accepts either address because the tie is left open. Within the chosen one the
    // longest silent must still go: a1 before a4, c1 before c2.
    EXPECT_TRUE(b2.evicted.front() == a1 || b2.evicted.front() == c1.ticket);
    EXPECT_EQ(gate.pendingCount(), 5);
    EXPECT_EQ(gate.pendingCount(b), 2);
    // a2, a3 and the one from the tie. Reading the count resets it, so the second call returns 0.
    EXPECT_EQ(gate.takeEvictedCount(), 3);
    EXPECT_EQ(gate.takeEvictedCount(), 0);
    EXPECT_EQ(gate.takeRefusedCount(), 0);

    // An evicted ticket is no longer counted: its end changes nothing.
    gate.ended(a2);
    EXPECT_EQ(gate.pendingCount(), 5);
    EXPECT_EQ(gate.openCount(), 5);
}

// Here the cap on open connections is the tight one. The test shows who is exempt from eviction,
// that a new connection is refused once everyone is exempt, and that the exemption ends with the
// password check.
TEST(ConnectionGateTest, LoggedInConnectionsAndPasswordChecksAreNeverTheOnesToMakeRoom)
{
    const QHostAddress a(QStringLiteral("192.0.2.1"));
    const QHostAddress b(QStringLiteral("192.0.2.2"));
    ConnectionGate gate(ConnectionGate::Limits{3, 3, 2});
    const ConnectionGate::Ticket in = admit(gate, a, T0).ticket;
    const ConnectionGate::Ticket checking = admit(gate, a, T0 + 1).ticket;
    const ConnectionGate::Ticket silent = admit(gate, b, T0 + 2).ticket;
    // Logging in takes the connection out of the pending counts, but it still fills one of the
    // three open places.
    gate.loggedIn(in);
    gate.noteProgress(checking, T0 + 3, true);
    EXPECT_EQ(gate.pendingCount(), 2);
    EXPECT_EQ(gate.pendingCount(a), 1);

    // All three places are taken: the silent one makes room, wherever the new one comes from.
    Admitted next = admit(gate, a, T0 + 4);
    // a and b have one pending connection each, but a's is being checked, so b's silent one is the
    // only candidate.
    EXPECT_TRUE(next.ticket);
    EXPECT_EQ(next.evicted, Tickets{silent});
    // Address a is at its cap with a connection being checked and a silent one.
    Admitted again = admit(gate, a, T0 + 5);
    EXPECT_EQ(again.evicted, Tickets{next.ticket});

    // Nothing can make room: the check and the logged-in connection stay, the new one is
    // refused.
    gate.noteProgress(again.ticket, T0 + 6, true);
    Admitted refused = admit(gate, b, T0 + 7);
    EXPECT_EQ(refused.ticket, 0u);
    EXPECT_TRUE(refused.evicted.empty());
    EXPECT_EQ(gate.takeRefusedCount(), 1);

    // The check failed: the connection waits for another attempt and may make room again.
    gate.noteProgress(checking, T0 + 8, false);
    Admitted after = admit(gate, b, T0 + 9);
    EXPECT_TRUE(after.ticket);
    EXPECT_EQ(after.evicted, Tickets{checking});
    // Ends free their places.
    gate.ended(in);
    gate.ended(after.ticket);
    // What remains is the connection from address a whose check is still running: open, pending,
    // and not counted for b.
    EXPECT_EQ(gate.openCount(), 1);
    EXPECT_EQ(gate.pendingCount(), 1);
    EXPECT_EQ(gate.pendingCount(b), 0);
}

// Reading stops above the limit but resumes only at three quarters of it. The gap keeps reading
// from switching on and off with every small change around the limit.
TEST(MemoryBudgetTest, ReadingPausesOverTheLimitAndResumesAtThreeQuarters)
{
    MemoryBudget budget(1000);
    budget.add(1000);
    EXPECT_FALSE(budget.isReadingPaused());
    budget.add(1);
    EXPECT_TRUE(budget.isReadingPaused());
    // 1001 - 200 = 801 is under the limit of 1000 but above 750, so the pause holds. Releasing 51
    // more reaches 750 exactly, which is enough to resume.
    budget.release(200);
    EXPECT_TRUE(budget.isReadingPaused());
    budget.release(51);
    EXPECT_FALSE(budget.isReadingPaused());
    qint64 accounted = 0;
    // update brings a caller's share to a new value and books only the difference: from 0 to 300
    // raises the total from 750 to 1050, and back to 0 returns the 300. The caller's variable
    // remembers the share between calls.
    budget.update(&accounted, 300);
    EXPECT_EQ(budget.used(), 1050);
    budget.update(&accounted, 0);
    budget.release(750);
    EXPECT_EQ(budget.used(), 0);
}

// A frame is charged to the budget once, when encoded, and given back when its last holder lets
// go. Sending one event to many connections therefore costs one frame, not one per queue.
TEST(OutgoingFrameTest, SharedFramesCountOnceAndOnlyWhileHeld)
{
    auto budget = std::make_shared<MemoryBudget>(1 << 30);
    SharedFrame frame = encodeFrame(csp::ServerErrorEvent(QStringLiteral("x")), budget);
    ASSERT_TRUE(frame);
    // Taken before the handle is reset below, after which the frame can no longer be asked.
    const qint64 size = frame->size();
    EXPECT_EQ(budget->used(), size);
    // Copies the handle 100 times, not the bytes, so the budget does not move.
    std::vector<SharedFrame> queues(100, frame);
    EXPECT_EQ(budget->used(), size);
    frame.reset();
    queues.clear();
    EXPECT_EQ(budget->used(), 0);
}

// Three outcomes for an oversized message: an error reply of the same type, a server error event,
// or nothing at all. A large message that still fits has to arrive unchanged.
TEST(OutgoingFrameTest, WhatExceedsTheFrameLimitIsReplacedOrDroppedAndLogged)
{
    // Random letters: compressed they still take more than a frame.
    QRandomGenerator random(11);
    // 26 equally likely letters carry about 4.7 bits each, so 16 Mi of them cannot shrink much
    // below 9.4 MiB. Repetitive text would compress under the limit and miss the case. The fixed
    // seed gives the same text on every run.
    QString big(16 * 1024 * 1024, Qt::Uninitialized);
    for (QChar &c : big)
        c = QChar(u'a' + random.bounded(26));
    const TextMessage message(5, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain, big,
                              TextMessageProperties(), 1, 1);
    // Has to exist before the first encoding call, so that it holds the lines checked further
    // down.
    testkit::LogCapture log;
    // A response whose request has an error reply: that reply, with the request id.
    {
        const QByteArray payload =
            encodePayloadWithinLimit(csp::CreateTextMessageResponse(77, csp::ResponseError(big)));
        ASSERT_FALSE(payload.isEmpty());
        EXPECT_LE(payload.size(), ombrix_server::ServerOptions::MaxFramePayloadLength);
        // createFromByteArray returns a raw pointer; the unique_ptr frees it, also when an ASSERT
        // leaves the test early.
        std::unique_ptr<csp::NetworkMessage> read(csp::NetworkMessage::createFromByteArray(payload));
        ASSERT_TRUE(read);
        // An ASSERT and not an EXPECT, because the static_cast below is valid only for this type.
        ASSERT_EQ(read->type(), csp::NetworkMessageType::CreateTextMessageResponse);
        const auto &response = static_cast<const csp::CreateTextMessageResponse &>(*read);
        EXPECT_EQ(response.requestId(), 77);
        EXPECT_EQ(response.error().errorText(), QStringLiteral("The answer is too large to send."));
    }
    // A response without one: a server error event that names the request.
    {
        const QByteArray payload = encodePayloadWithinLimit(
            csp::AttachmentChunkResponse(78, csp::ResponseError(), 1, 0, big.toUtf8()));
        std::unique_ptr<csp::NetworkMessage> read(csp::NetworkMessage::createFromByteArray(payload));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->type(), csp::NetworkMessageType::ServerErrorEvent);
        EXPECT_TRUE(static_cast<const csp::ServerErrorEvent &>(*read).explanation().contains(QStringLiteral("78")));
    }
    // Anything else is not sent.
    EXPECT_TRUE(encodePayloadWithinLimit(csp::TextMessageCreatedEvent(message)).isEmpty());
    // encodeFrame reports a dropped message as an empty handle, so a caller has to test it before
    // queueing. It also accepts a null budget.
    EXPECT_FALSE(encodeFrame(csp::TextMessageCreatedEvent(message), nullptr));
    EXPECT_TRUE(log.anyContains(QStringLiteral("exceeds the frame limit")));
    // Within the limit it goes as it is.
    QByteArray within(7 * 1024 * 1024, Qt::Uninitialized);
    // Random bytes do not compress, so the 7 MiB take their full size on the wire and come close
    // to a real worst case.
    for (char &byte : within)
        byte = char(random.bounded(256));
    const QByteArray payload =
        encodePayloadWithinLimit(csp::AttachmentChunkResponse(79, csp::ResponseError(), 1, 0, within));
    std::unique_ptr<csp::NetworkMessage> read(csp::NetworkMessage::createFromByteArray(payload));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<const csp::AttachmentChunkResponse &>(*read).data(), within);
}

// The head gives type, compression mark and declared size from the first bytes, so a receiver can
// compare the declared size with the cap of that type before it inflates anything.
TEST(EnvelopeLimitsTest, HeadIsReadWithoutInflatingAndCapsArePerType)
{
    using T = csp::NetworkMessageType;
    const QByteArray plain = csp::TcpPingRequest(1, 2, 3).toByteArray(false);
    // Ten bytes of content that claim 123456789. The reader has to report the claim as it stands,
    // since it does not inflate the content to check it.
    const QByteArray lying = testkit::compressedEnvelope(T::TcpPingRequest, QByteArray(10, 'a'), 123456789);
    const QByteArray honest = testkit::compressedEnvelope(T::CreateTextMessageRequest, QByteArray(5000, 'b'));
    const struct
    {
        const char *name;
        QByteArray payload;
        T type;
        bool compressed;
        // -1 means no size is declared, either because the payload is not compressed or because it
        // ends before the size.
        qint64 declared;
    } cases[] = {
        {"plain", plain, T::TcpPingRequest, false, -1},
        {"compressed, lying about its size", lying, T::TcpPingRequest, true, 123456789},
        {"compressed", honest, T::CreateTextMessageRequest, true, 5000},
        {"mark without a type", lying.left(3), T::Unknown, true, -1},
        {"type without a size", lying.left(6), T::TcpPingRequest, true, -1},
        {"one byte", QByteArray(1, 'x'), T::Unknown, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Truncated payloads must yield partial heads and no read past the end: three bytes show
        // the mark but no type, six show the type but no size.
        const EnvelopeHead head = readEnvelopeHead(c.payload);
        EXPECT_EQ(head.type, c.type);
        EXPECT_EQ(head.isCompressed, c.compressed);
        EXPECT_EQ(head.declaredArgsSize, c.declared);
    }
    const qint64 frame = ombrix_server::ServerOptions::MaxFramePayloadLength;
    // Small control messages may inflate to one frame at most; the types that carry message text
    // or file data get twice that.
    EXPECT_EQ(maxInflatedArgsSize(T::TcpPingRequest), frame);
    EXPECT_EQ(maxInflatedArgsSize(T::TypingStateBroadcast), frame);
    EXPECT_EQ(maxInflatedArgsSize(T::CreateTextMessageRequest), 2 * frame);
    EXPECT_EQ(maxInflatedArgsSize(T::AppendAttachmentChunkRequest), 2 * frame);
}

// Checks the size estimates used to cut a response before it is encoded: text length, message
// size, a count of equal items and a prefix of unequal ones.
TEST(ResponseBudgetTest, SizesBoundTheWireFormAndCutWithinTheBudget)
{
    // UTF-8 lengths, against Qt's own encoder.
    for (const QString &text : {QString(), QStringLiteral("plain"), QStringLiteral("Grüße, Ωμέγα"),
                                QStringLiteral("emoji \U0001F600 and \u20AC"), QString(1000, QChar(0x4e2d))})
        EXPECT_EQ(ResponseBudget::utf8Length(text), text.toUtf8().size()) << text.toStdString();

    // The encoded size of a message is never below what its serializer writes.
    const TextMessage message(5, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                              QStringLiteral("Grüße \U0001F600"), TextMessageProperties(), 1, 2);
    TextMessageSet one;
    one.insert(message);
    // The estimate may be too high but not too low: an estimate below the real size would let a
    // cut response exceed the budget. The right side even includes the envelope around the
    // message.
    EXPECT_GE(ResponseBudget::encodedSize(message), csp::TextMessagesResponse(1, one).toByteArray(false).size());

    EXPECT_EQ(ResponseBudget::fittingCount(10, 100), 10);
    // The count times 16 is 2^34, more than 32 bits hold, so this also catches a product computed
    // in int.
    EXPECT_EQ(ResponseBudget::fittingCount(1 << 30, 16), ResponseBudget::Bytes / 16);
    QList<int> sizes(10, int(ResponseBudget::Bytes / 4));
    // Four quarters fill the budget and the fifth item no longer fits.
    EXPECT_EQ(ResponseBudget::fittingPrefix(sizes, [](int size) { return qint64(size); }), 4);
    // The first item alone is now over the budget. The result is a prefix, so later items that
    // would fit are not taken in its place, and a caller has to handle 0.
    sizes.first() = int(ResponseBudget::Bytes) + 1;
    EXPECT_EQ(ResponseBudget::fittingPrefix(sizes, [](int size) { return qint64(size); }), 0);
}

// Quoting keeps outside text on one line and visible as it is, while ordinary letters and emoji
// stay readable.
TEST(LogTextTest, OutsideTextCannotForgeOrHideLogLines)
{
    // Besides line breaks and quotes, the cases cover control characters, the Unicode line and
    // paragraph separators, U+202E, which reverses the display order, and a lone surrogate. The
    // valid surrogate pair of the emoji passes unescaped.
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("alice"), QStringLiteral("\"alice\"")},
        {QStringLiteral("eve\nConnection #1 closed"), QStringLiteral("\"eve\\nConnection #1 closed\"")},
        {QStringLiteral("a\rb\tc"), QStringLiteral("\"a\\rb\\tc\"")},
        {QStringLiteral("say \"hi\" \\o/"), QStringLiteral("\"say \\\"hi\\\" \\\\o/\"")},
        {QStringLiteral("bell") + QChar(0x07) + QStringLiteral(" del") + QChar(0x7f) + QStringLiteral(" c1") + QChar(0x85),
         QStringLiteral("\"bell\\u0007 del\\u007f c1\\u0085\"")},
        {QString::fromUtf16(u"line\u2028para\u2029"), QStringLiteral("\"line\\u2028para\\u2029\"")},
        {QString::fromUtf16(u"evil\u202egnp.exe"), QStringLiteral("\"evil\\u202egnp.exe\"")},
        {QStringLiteral("Grüße \U0001F600"), QStringLiteral("\"Grüße \U0001F600\"")},
        {QString(QChar(0xd800)) + u'x', QStringLiteral("\"\\ud800x\"")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quotedForLog(c.in), c.out) << c.in.toStdString();
    const QString longName(1000, u'n');
    const QString cut = quotedForLog(longName);
    // The closing quote comes right after the cut text, so the note with the full length stands
    // outside the quotes. Text from outside cannot imitate it, since its own quotes are escaped.
    EXPECT_TRUE(cut.startsWith(u'"' + QString(MaxLoggedTextLength, u'n') + u'"'));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("... (1000 characters)")));
}

} // namespace
