// Typing states and the remote control summary of a room. The 5 s and 15 s timers are
// fired directly; nothing waits for them.
#include "../fixtures/ModelFixture.h"

#include "ModelEvents.h"
#include "RoomRemoteControlSummary.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "UserEngine.h"
#include "time_util/GreenTimer.h"
#include "typing/TypingStates.h"

#include "testkit/EventLoopWait.h"

namespace model_test {
namespace {

// Records the events of both typing containers of room 5 as text in one list, so that a test can
// check content, number and order by comparing strings. The tests call the containers' entry
// points directly and compare m_events afterwards.
class TypingStatesTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // User 1 and room 5 go into the engine before createModel(), because the room pointer
        // looked up below is used without a null check.
        m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1}));
        createModel();
        CRoom *room = m_model->roomPool()->findCRoomByRoomId(5);
        m_local = room->localTypingStates();
        m_remote = room->remoteTypingStates();
        // The two containers have no common signal to connect to, so the loop holds them as
        // QObject and qobject_cast picks the right modelEvent. Each container is also the context
        // of its own connection, which therefore ends with it.
        for (QObject *container : {static_cast<QObject *>(m_local), static_cast<QObject *>(m_remote)}) {
            auto record = [this](const ModelEvent &event) { m_events.append(event.toString()); };
            if (auto *local = qobject_cast<LocalTypingStates *>(container))
                QObject::connect(local, &LocalTypingStates::modelEvent, local, record);
            else
                QObject::connect(m_remote, &RemoteTypingStates::modelEvent, m_remote, record);
        }
    }

    // Lets the zero-interval timers of new states fire.
    void runEventLoopUntilEvents(int count)
    {
        // Waits for at least this many events. Surplus ones pass here, which is why the tests
        // compare the whole list or its size afterwards.
        EXPECT_TRUE(testkit::waitUntil([this, count] { return m_events.size() >= count; }));
    }

    // Builds the expected text from a real event of user 1 in room 5, so the tests don't depend on
    // how toString() formats it.
    static QString local(bool typing, qint64 editing = 0, qint64 parent = 0)
    {
        return LocalTypingStateModelEvent(1, 5, typing, editing, parent).toString();
    }
    static QString remote(qint64 userId, bool typing, qint64 editing = 0, qint64 parent = 0)
    {
        return RemoteTypingStateModelEvent(userId, 5, typing, editing, parent).toString();
    }

    LocalTypingStates *m_local = nullptr;
    RemoteTypingStates *m_remote = nullptr;
    // Shared by both containers; tests clear it between phases so that each comparison covers one
    // step.
    QStringList m_events;
};

TEST_F(TypingStatesTest, LocalTypingIsAnnouncedRenewedAndEnded)
{
    m_local->onTypingStateChangedInLocalTextMessageEditor(true, 0, 0);
    // The repeated call must find the existing state: one state now, and one event once the loop
    // runs.
    m_local->onTypingStateChangedInLocalTextMessageEditor(true, 0, 0);
    ASSERT_EQ(m_local->typingStates().size(), 1);
    LocalTypingState *state = m_local->typingStates().first();
    EXPECT_EQ(state->timeToLiveTimer()->interval(), LocalTypingStates::TimeToLiveMs);
    EXPECT_TRUE(state->timeToLiveTimer()->isActive());
    EXPECT_EQ(state->sendTypingActiveStatusTimer()->interval(), 5000);
    EXPECT_TRUE(state->sendTypingActiveStatusTimer()->isActive());
    // Creating a state announces nothing by itself; the first event needs the event loop.
    EXPECT_TRUE(m_events.isEmpty());
    runEventLoopUntilEvents(1);
    EXPECT_EQ(m_events, QStringList{local(true)});

    // Every 5 s while it lives.
    emit state->sendTypingActiveStatusTimer()->timeout();
    emit state->sendTypingActiveStatusTimer()->timeout();
    // One event from the loop plus two from the fired timeouts makes three.
    EXPECT_EQ(m_events.size(), 3);

    m_events.clear();
    m_local->onTypingStateChangedInLocalTextMessageEditor(false, 0, 0);
    EXPECT_TRUE(m_local->typingStates().isEmpty());
    EXPECT_EQ(m_events, QStringList{local(false)});
    m_local->onTypingStateChangedInLocalTextMessageEditor(false, 0, 0);
    // The second stop finds no state to end, so the count stays at one.
    EXPECT_EQ(m_events.size(), 1);
}

TEST_F(TypingStatesTest, StartAndStopBeforeTheEventLoopGivesOnlyTheEnd)
{
    m_local->onTypingStateChangedInLocalTextMessageEditor(true, 3, 7);
    m_local->onTypingStateChangedInLocalTextMessageEditor(false, 3, 7);
    testkit::processEventsFor(150); // long enough for a first event that must not come
    // Comparing the whole list proves both halves: the end is announced, and the start that was
    // still pending is not.
    EXPECT_EQ(m_events, QStringList{local(false, 3, 7)});
}

TEST_F(TypingStatesTest, ARemoteStateEndsWhenItsTimeToLiveRunsOut)
{
    m_remote->onIncomingTypingStateBroadcast(2, true, 0, 7);
    m_remote->onIncomingTypingStateBroadcast(3, true, 0, 0);
    m_remote->onIncomingTypingStateBroadcast(4, true, 9, -1);
    m_remote->onIncomingTypingStateBroadcast(5, false, 0, 0); // nothing to stop
    // Three, not four: the stop for user 5 had no state and gives no event.
    runEventLoopUntilEvents(3);
    m_events.sort(); // the first events come from the event loop, in no promised order
    EXPECT_EQ(m_events, (QStringList{remote(2, true, 0, 7), remote(3, true), remote(4, true, 9, -1)}));
    using Data = RemoteTypingStates::TypingUserData;
    // Asking for parent 7 returns user 2, who types there, and also user 4, whose parent is -1.
    // User 3 with parent 0 is left out.
    EXPECT_EQ(m_remote->typingUsers(7), (QList<Data>{{2, 0, 7}, {4, 9, -1}}));
    EXPECT_EQ(m_remote->typingUsers(), (QList<Data>{{2, 0, 7}, {3, 0, 0}, {4, 9, -1}}));

    m_events.clear();
    RemoteTypingState *state = m_remote->findTypingState(3, 0, 0);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->timeToLiveTimer()->interval(), RemoteTypingStates::TimeToLiveMs);
    emit state->timeToLiveTimer()->timeout(); // 15 s without renewal
    // Runs pending deleteLater() calls at once, without a running event loop, so the checks below
    // also see the effect of a deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_events, QStringList{remote(3, false)});
    EXPECT_EQ(m_remote->findTypingState(3, 0, 0), nullptr);

    // Deleting the container ends every state it holds.
    m_events.clear();
    // The recorder is still connected while the container's own destructor runs, so the end events
    // arrive. User 3 has already ended, which leaves 2 and 4. The member dangles from here on and
    // must not be used again.
    delete m_remote;
    EXPECT_EQ(m_events, (QStringList{remote(2, false, 0, 7), remote(4, false, 9, -1)}));
}

TEST_F(TypingStatesTest, OneUserHoldsOneRemoteStateHoweverManyMessagesItsBroadcastsName)
{
    using Data = RemoteTypingStates::TypingUserData;
    // A flood over ever new (editing, parent) pairs: each one replaces the user's state.
    for (qint64 i = 1; i <= 5000; ++i)
        m_remote->onIncomingTypingStateBroadcast(2, true, i, i % 3);
    m_remote->onIncomingTypingStateBroadcast(3, true, 0, 0);
    // 5000 % 3 is 2, so only the pair (5000, 2) is left for user 2. The pair before it was (4999,
    // 1).
    EXPECT_EQ(m_remote->typingUsers(), (QList<Data>{{2, 5000, 5000 % 3}, {3, 0, 0}}));
    EXPECT_EQ(m_remote->findTypingState(2, 4999, 4999 % 3), nullptr);
    // Every replaced state said it ended.
    EXPECT_EQ(m_events.count(remote(2, false, 1, 1)), 1);
    // Of 5000 states, all but the last were replaced. Counting only the ends keeps the start
    // events, which depend on the event loop, out of the result.
    EXPECT_EQ(m_events.filter(QStringLiteral("m_isTyping=false")).size(), 4999);

    // A stop for a pair the user no longer types in changes nothing; one for the current
    // pair ends it.
    m_events.clear();
    m_remote->onIncomingTypingStateBroadcast(2, false, 4999, 4999 % 3);
    EXPECT_EQ(m_remote->typingUsers().size(), 2);
    m_remote->onIncomingTypingStateBroadcast(2, false, 5000, 5000 % 3);
    EXPECT_EQ(m_remote->typingUsers(), (QList<Data>{{3, 0, 0}}));
    EXPECT_EQ(m_events, QStringList{remote(2, false, 5000, 5000 % 3)});
    // The user's next typing makes a new state again.
    m_remote->onIncomingTypingStateBroadcast(2, true, 0, 0);
    // User 2 now comes after user 3: the list follows the order in which the states were made, not
    // the user ids.
    EXPECT_EQ(m_remote->typingUsers(), (QList<Data>{{3, 0, 0}, {2, 0, 0}}));
}

TEST_F(TypingStatesTest, DebugTexts)
{
    // The arguments are user, editing message and parent message, as the expected text shows. The
    // text is checked in two parts because the remaining time between them varies from run to run.
    LocalTypingState *state = m_local->getOrCreateTypingState(1, 2, 3);
    EXPECT_TRUE(state->toString().startsWith(QStringLiteral(
        "LocalTypingState[m_userId=1, m_roomId=5, m_editingTextMessageId=2, m_parentTextMessageId=3, "
        "m_sendTypingActiveStatusTimer->remainingTime()=")));
    // The time to live reads -1 because the state was fetched directly. After
    // onTypingStateChangedInLocalTextMessageEditor() the first test finds that timer active.
    EXPECT_TRUE(state->toString().endsWith(QStringLiteral(", m_timeToLiveTimer->remainingTime()=-1]")));
}

TEST(RoomRemoteControlSummaryTest, ChangesAreAnnouncedOnce)
{
    RoomRemoteControlSummary summary(7, nullptr);
    QStringList events;
    QObject::connect(&summary, &RoomRemoteControlSummary::modelEvent,
                     [&events](const ModelEvent &event) { events.append(event.toString()); });
    summary.setRemoteControlEnabled(3, FlatSet<qint64>{8, 9});
    summary.setRemoteControlEnabled(3, FlatSet<qint64>{9, 8});
    summary.setRemoteControlEnabled(4, FlatSet<qint64>());
    // Three calls, one event: {9, 8} is the same set as {8, 9}, and an empty set for user 4, who
    // had no entry, changes nothing.
    EXPECT_EQ(events, QStringList{"RoomRemoteControlSummaryChangedModelEvent[m_roomId=7]"});
    EXPECT_TRUE(summary.isRemoteControlEnabled(3, 9));
    // The order of the arguments matters: the first is the user whose screen is controlled, the
    // second the one in control.
    EXPECT_FALSE(summary.isRemoteControlEnabled(9, 3));
    EXPECT_TRUE(summary.usersInControl(4).isEmpty());
    summary.setRemoteControlEnabled(3, FlatSet<qint64>());
    // Taking the last controllers away from user 3 is a change, hence the second event. Clearing
    // the summary that is then empty adds none.
    EXPECT_EQ(events.size(), 2);
    summary.clearSummary();
    EXPECT_EQ(events.size(), 2);
}

TEST(RoomRemoteControlSummaryTest, GrantsOverMyScreenComeOnlyFromMyOwnSharer)
{
    constexpr qint64 me = 1;
    RoomRemoteControlSummary summary(7, nullptr);
    // The first argument equals the last, so the server is speaking about my own screen, and its
    // grant to user 66 must be ignored.
    summary.onRemoteControlEnabledByServer(me, FlatSet<qint64>{66}, me);
    EXPECT_FALSE(summary.isRemoteControlEnabled(me, 66));
    summary.setRemoteControlEnabled(me, FlatSet<qint64>{2}); // my own sharer
    summary.onRemoteControlEnabledByServer(me, FlatSet<qint64>(), me);
    // The server can't revoke over my screen either: its empty set leaves the grant to user 2 in
    // place.
    EXPECT_EQ(summary.usersInControl(me), FlatSet<qint64>{2});
    summary.onRemoteControlEnabledByServer(5, FlatSet<qint64>{me}, me);
    // For the screen of another user, here 5, the server's word counts.
    EXPECT_TRUE(summary.isRemoteControlEnabled(5, me));
    summary.clearSummary();
    EXPECT_TRUE(summary.usersInControl(5).isEmpty());
}

} // namespace
} // namespace model_test
