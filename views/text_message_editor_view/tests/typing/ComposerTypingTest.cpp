/*
 * Follows alice's typing state from her composer through the server to bob's client, which records
 * the broadcasts for the test room in seen. Time is moved by hand on two separate clocks, one for
 * the composer's idle timer and one for the server's pacing, while delivery takes real time and is
 * waited for. Where a test must show that alice's side reacted by itself, it reads the local
 * typing states of her room instead.
 */
#include "../fixtures/ComposerFixture.h"

#include "RoomPool.h"
#include "TypingStateBroadcast.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "typing/TypingStates.h"

#include "testkit/ManualGreenTimerClock.h"

namespace composer_test {

namespace {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TypingStateBroadcast;

// One broadcast, cut down to what the tests compare. No edited message is -1 but no parent is 0,
// unlike the -1 that makeComposer takes for the main thread.
struct Seen
{
    bool isTyping;
    qint64 editingTextMessageId;
    qint64 parentTextMessageId;

    bool operator==(const Seen &other) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// Without it a failure would print the raw bytes.
void PrintTo(const Seen &seen, std::ostream *os)
{
    *os << (seen.isTyping ? "typing" : "stopped") << " editing " << seen.editingTextMessageId << " parent "
        << seen.parentTextMessageId;
}

// Bob's client records the typing states the server passes on from alice; the green
// timers (the composer's idle timer among them) run on the test's clock.
class ComposerTypingTest : public ComposerFixture
{
protected:
    // Has to exist before the profiles, so that timers started along with them already run on it.
    void beforeProfiles() override { clock = std::make_unique<testkit::ManualGreenTimerClock>(); }

    void SetUp() override
    {
        ComposerFixture::SetUp();
        // A failed ASSERT in the base class only leaves that function. Without this check the
        // lines below could use clients that were not set up.
        if (HasFatalFailure())
            return;
        aliceId = alice->model()->myUserId();
        // With host as the context object, the connection ends when host does.
        QObject::connect(bob->network(), &Network::networkMessage, host, [this](const NetworkMessage &message) {
            if (message.type() != NetworkMessageType::TypingStateBroadcast)
                return;
            // The cast is valid only because the type was checked just above.
            const auto &state = static_cast<const TypingStateBroadcast &>(message);
            if (state.userId() == aliceId && state.roomId() == design)
                seen.append({state.isTyping(), state.editingTextMessageId(), state.parentTextMessageId()});
        });
    }

    // The clients and composers go first, since their timers run on the clock; only then may the
    // clock go.
    void TearDown() override
    {
        ComposerFixture::TearDown();
        clock.reset();
    }

    // Compares the latest state alone. It returns at once if that already matches, so a test waits
    // for a different state in between before it expects one again.
    bool waitForSeen(const Seen &expected)
    {
        return testkit::waitUntil([&] { return !seen.isEmpty() && seen.last() == expected; });
    }

    // The server passes on at most one start per second and user.
    void letTheServerPaceGo() { s_server->clock().advance(1500); }

    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    qint64 aliceId = -1;
    QList<Seen> seen;
};

TEST_F(ComposerTypingTest, OnAtTheFirstKeyAndOffAfterTheIdleTime)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("h"));
    ASSERT_TRUE(waitForSeen({true, -1, 0}));
    // The idle time is 2 s: 1500 ms leaves the state on, and the 600 ms further down make it 2100
    // and end it.
    clock->advance(1500);
    // That nothing arrives can't be waited for, so a wrong stop gets 100 ms of real time to show
    // up.
    testkit::processEventsFor(100);
    EXPECT_EQ(seen.last(), (Seen{true, -1, 0}));
    clock->advance(600);
    EXPECT_TRUE(waitForSeen({false, -1, 0}));
}

TEST_F(ComposerTypingTest, KeepingOnTypingKeepsOneStateAndEmptyingStopsAtOnce)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("a"));
    ASSERT_TRUE(waitForSeen({true, -1, 0}));
    // 7500 ms pass in all, far beyond the idle time, but each key starts it anew after 1500.
    for (int i = 0; i < 5; ++i) {
        clock->advance(1500);
        type(composer, QStringLiteral("b"));
    }
    // Never idle for 2 s: no stop went out meanwhile.
    testkit::processEventsFor(100);
    EXPECT_FALSE(seen.contains(Seen{false, -1, 0}));
    const CRoom *room = alice->model()->roomPool()->getOrCreateCRoom(design);
    // Six keys in a row leave one local state, not one per key.
    EXPECT_EQ(room->localTypingStates()->typingStates().size(), 1);

    // The clock stands still here, so the stop comes from the emptied text and not from the idle
    // timer.
    composer->editor()->clear();
    EXPECT_TRUE(waitForSeen({false, -1, 0}));
    EXPECT_TRUE(room->localTypingStates()->typingStates().isEmpty());
}

TEST_F(ComposerTypingTest, SendingStopsTypingAtOnceAndTheNextMessageStartsItAgain)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("hello"));
    ASSERT_TRUE(waitForSeen({true, -1, 0}));
    const CRoom *room = alice->model()->roomPool()->getOrCreateCRoom(design);
    // Before the server has answered the message, the user no longer types it.
    s_server->holdServerThread();
    press(composer, Qt::Key_Return);
    EXPECT_TRUE(room->localTypingStates()->typingStates().isEmpty());
    s_server->releaseServerThread();
    EXPECT_TRUE(waitForSeen({false, -1, 0}));

    // Without this the new start would fall within the same server second as the first one and
    // would not be passed on.
    letTheServerPaceGo();
    type(composer, QStringLiteral("next"));
    EXPECT_TRUE(waitForSeen({true, -1, 0}));
}

TEST_F(ComposerTypingTest, DiscussionsAndEditsAreToldApart)
{
    const qint64 top = post(*alice, design, QStringLiteral("Typing topic"));
    const qint64 mine = post(*alice, design, QStringLiteral("Typing edit"));
    struct Case
    {
        const char *name;
        qint64 parent;
        qint64 editing;
        Seen expected;
    };
    // In a discussion the parent is the top message and nothing is edited. An edit in the main
    // thread is opened with parent -1 but broadcast with parent 0.
    const Case cases[] = {
        {"discussion", top, -1, {true, -1, top}},
        {"editing", -1, mine, {true, mine, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        letTheServerPaceGo();
        TextMessageEditorViewImpl *composer = makeComposer(*alice, design, c.parent);
        if (c.editing != -1)
            composer->setEditingTextMessageId(c.editing);
        typeAtEnd(composer, QStringLiteral("x"));
        EXPECT_TRUE(waitForSeen(c.expected));
        composer->editor()->clear();
        // The stop has to name the same edit and parent as the start, or the receiver could not
        // tell which state ended.
        EXPECT_TRUE(waitForSeen({false, c.expected.editingTextMessageId, c.expected.parentTextMessageId}));
        delete composer;
    }
}

TEST_F(ComposerTypingTest, TextPutInByTheComposerIsNotTypingAndClosingStopsTyping)
{
    const qint64 mine = post(*alice, design, QStringLiteral("Edit me"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    // This puts "Edit me" into the editor, a change of text that no key caused.
    composer->setEditingTextMessageId(mine);
    const CRoom *room = alice->model()->roomPool()->getOrCreateCRoom(design);
    EXPECT_TRUE(room->localTypingStates()->typingStates().isEmpty());
    composer->setEditingTextMessageId(-1);

    type(composer, QStringLiteral("closing soon"));
    ASSERT_TRUE(waitForSeen({true, -1, 0}));
    // Closed with text still in it and without moving the clock, so neither emptying nor idling
    // can be what stops the typing.
    delete composer;
    EXPECT_TRUE(room->localTypingStates()->typingStates().isEmpty());
    EXPECT_TRUE(waitForSeen({false, -1, 0}));
}

} // namespace

} // namespace composer_test
