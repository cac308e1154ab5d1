// Call states and the call peers of a room; time runs on a test clock and the timers are
// fired directly.
#include "../fixtures/ModelFixture.h"

#include "RoomEngine.h"
#include "RoomPool.h"
#include "UserEngine.h"
#include "call/CallPeers.h"
#include "internationalization/Tr.h"

#include "testkit/LogCapture.h"

namespace model_test {
namespace {

// Each row gives a state's time-out in milliseconds, the state that follows it, whether it counts
// as on the line, and its text. A time-out of -1 means that the state lasts until something
// changes it. The rows chain: a dialing state ends after 30000 ms in DialTimedOut, which ends
// after 3000 ms in Undefined.
TEST(CallStateTest, TimeOutsFollowingStatesAndTexts)
{
    struct Case
    {
        CallState::Value state;
        qint64 timeout;
        CallState::Value next;
        bool onTheLine;
        const char16_t *text;
    };
    const Case cases[] = {
        {CallState::Undefined, -1, CallState::Undefined, false, u"Undefined"},
        {CallState::IncomingDialingInProgress, 30000, CallState::DialTimedOut, false, u"Incoming call\u2026"},
        {CallState::OutgoingDialingInProgress, 30000, CallState::DialTimedOut, false, u"OutgoingDialingInProgress"},
        {CallState::IncomingDialingCanceledByCaller, 3000, CallState::Undefined, false, u"Incoming call canceled by caller"},
        {CallState::OnTheLineInCall, -1, CallState::Undefined, true, u"In call"},
        {CallState::OnTheLineInIntercom, -1, CallState::Undefined, true, u"In intercom"},
        {CallState::OutgoingDialingDeclinedByCallee, 3000, CallState::Undefined, false, u"Call declined by the recipient"},
        {CallState::DialTimedOut, 3000, CallState::Undefined, false, u"Answer timeout"},
        {CallState::CalleeIsBusy, 3000, CallState::Undefined, false, u"The callee is busy"},
        {CallState::CalleeUnreachable, 3000, CallState::Undefined, false, u"The callee is unreachable"},
    };
    // The rows expect English texts although Vietnamese is selected, so these names fall back to
    // English there. The German check below shows a language with a text of its own.
    Tr::setDisplayLanguage(Tr::Vietnamese);
    for (const Case &c : cases) {
        const CallState state(c.state);
        EXPECT_EQ(state.timeoutInMillis(), c.timeout) << state.name().toStdString();
        EXPECT_EQ(state.nextOnTimeout().value(), c.next) << state.name().toStdString();
        EXPECT_EQ(state.isOnTheLine(), c.onTheLine) << state.name().toStdString();
        EXPECT_EQ(state.displayName(), QString::fromUtf16(c.text)) << state.name().toStdString();
    }
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(CallState(CallState::IncomingDialingInProgress).displayName(), QStringLiteral("Eingehender Anruf\u2026"));
    // The language is set through a static call and outlives this test, so it is put back for the
    // tests that run after it.
    Tr::setDisplayLanguage(Tr::English);

    testkit::LogCapture log;
    // A number outside the table is accepted and handled like a state without a time-out: its name
    // is the number itself, and the unhandled case is logged. The log capture has to exist before
    // the first query.
    const CallState unknown(CallState::Value(12));
    EXPECT_EQ(unknown.name(), QStringLiteral("12"));
    EXPECT_EQ(unknown.timeoutInMillis(), -1);
    EXPECT_FALSE(unknown.isOnTheLine());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unhandled case:")));
}

TEST(CallPeerTest, ValuesListsAndMaps)
{
    EXPECT_EQ(CallPeer(), CallPeer());
    // A default-constructed peer is null, which is not the same as user 0 in the Undefined state.
    EXPECT_NE(CallPeer(), CallPeer(0, CallState::Undefined));
    EXPECT_EQ(CallPeer().toString(), QStringLiteral("QString CallPeer[Null]"));
    EXPECT_EQ(CallPeer(3, CallState::OnTheLineInCall).toString(), QStringLiteral("QString CallPeer[3:OnTheLineInCall]"));
    CallPeerList list({CallPeer(2, CallState::OnTheLineInCall), CallPeer(1, CallState::CalleeIsBusy),
                       CallPeer(2, CallState::DialTimedOut)});
    // User 2 is in the list twice but only once in the set of ids. Removing by user id drops both
    // entries, which leaves just user 1.
    EXPECT_EQ(list.userIds(), (FlatSet<qint64>{1, 2}));
    list.removeAllByUserId(2);
    EXPECT_EQ(list.size(), 1);
    CallPeerMap map;
    map.insert(5, CallPeer(5, CallState::OnTheLineInCall));
    map.insert(1, CallPeer(1, CallState::OnTheLineInCall));
    map.insert(3, CallPeer(3, CallState::CalleeIsBusy));
    // The result is ordered by user id (1, 5), not by insertion (5, 1), and naming a state twice
    // does not return its peers twice. User 3 is left out because of its other state.
    EXPECT_EQ(map.callPeersByCallStates({CallState::OnTheLineInCall, CallState::OnTheLineInCall}),
              (QList<CallPeer>{CallPeer(1, CallState::OnTheLineInCall), CallPeer(5, CallState::OnTheLineInCall)}));
    EXPECT_TRUE(map.callPeersByCallStates({}).isEmpty());
}

// Works on the call peers of room 5, with room 6 as a second room. m_changes collects the change
// events of both rooms, so a test that involves room 6 has to look at roomId() or count for both.
class CallPeersTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1}));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(6), engine_test::makeRelations(6, {1}));
        m_network.setLoggedIn(true, 1);
        createModel();
        m_peers = m_model->roomPool()->findCRoomByRoomId(5)->callPeers();
        // Time moves only when a test adds to m_now, and a state that is over by then changes only
        // once onService() runs.
        m_peers->setClock([this] { return m_now; });
        // Connected before any listener of a test, so it is called first for each event. The type
        // is checked before the static_cast, which checks nothing itself, and the event is copied
        // because the reference is only lent for the call.
        QObject::connect(m_model, &Model::modelEvent, m_model, [this](const ModelEvent &event) {
            if (event.type() == ModelEventType::CallPeersChanged)
                m_changes.append(static_cast<const CallPeersChangedModelEvent &>(event));
        });
    }

    qint64 m_now = 1000000;
    CallPeers *m_peers = nullptr;
    QList<CallPeersChangedModelEvent> m_changes;
};

// Follows one unanswered call to its end: dialing, DialTimedOut, then gone, with one event for
// each step and no service timer left afterwards.
TEST_F(CallPeersTest, DialingTimesOutThenTheClosingStateGoes)
{
    m_peers->insert(CallPeer(2, CallState::OutgoingDialingInProgress));
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes.at(0).transitionsTo(CallState::OutgoingDialingInProgress),
              QList<CallPeer>{CallPeer(2, CallState::OutgoingDialingInProgress)});
    ASSERT_NE(m_peers->serviceTimer(), nullptr);
    EXPECT_EQ(m_peers->serviceTimer()->interval(), 1000);
    EXPECT_TRUE(m_peers->isMyUserMakingOutgoingDialing());
    EXPECT_DOUBLE_EQ(m_peers->remainingCallStateTimeProgress(2), 1.0);

    m_now += 15000;
    // 15000 of the 30000 ms have passed, so half of the time remains.
    EXPECT_DOUBLE_EQ(m_peers->remainingCallStateTimeProgress(2), 0.5);
    m_now += 15000; // exactly the time-out: not yet over
    m_peers->onService();
    EXPECT_EQ(m_changes.size(), 1);
    // At exactly 30000 ms the state still holds; it takes 30001 ms to move on.
    m_now += 1;
    m_peers->onService();
    ASSERT_EQ(m_changes.size(), 2);
    EXPECT_EQ(m_changes.at(1).transitionsFromTo(CallState::OutgoingDialingInProgress, CallState::DialTimedOut),
              QList<CallPeer>{CallPeer(2, CallState::DialTimedOut)});

    // One millisecond more than the 3000 ms of DialTimedOut. The peer's departure is announced as
    // a transition to Undefined.
    m_now += 3001;
    m_peers->onService();
    ASSERT_EQ(m_changes.size(), 3);
    EXPECT_EQ(m_changes.at(2).transitionsFrom(CallState::DialTimedOut),
              QList<CallPeer>{CallPeer(2, CallState::Undefined)});
    EXPECT_EQ(m_peers->serviceTimer(), nullptr);
}

// Inserting a peer that is equal to the present one sends no event but starts its time again.
TEST_F(CallPeersTest, EqualInsertsRestartTheTimeOutSilently)
{
    m_peers->insert(CallPeer(2, CallState::IncomingDialingInProgress));
    m_now += 20000;
    m_peers->insert(CallPeer(2, CallState::IncomingDialingInProgress));
    EXPECT_EQ(m_changes.size(), 1);
    // 40 s after the first insert, which would be past the 30 s limit, but only 20 s after the
    // second one, which counts.
    m_now += 20000;
    m_peers->onService();
    EXPECT_EQ(m_changes.size(), 1); // 20 s since the restart
    // A peer on the line has no time-out and survives any length of time. Its remaining progress
    // is 0.0, the same value as for user 9, who is not there at all.
    m_peers->insert(CallPeer(1, CallState::OnTheLineInCall));
    m_now += 1000000;
    m_peers->onService();
    EXPECT_EQ(m_peers->findByUserId(1), CallPeer(1, CallState::OnTheLineInCall));
    EXPECT_DOUBLE_EQ(m_peers->remainingCallStateTimeProgress(1), 0.0);
    EXPECT_DOUBLE_EQ(m_peers->remainingCallStateTimeProgress(9), 0.0);
    EXPECT_FALSE(m_peers->isMyUserMakingOutgoingDialing());
}

// A change made inside a listener is queued until the current event has reached all listeners, and
// the queue spans rooms: the changes here alternate between rooms 5 and 6.
TEST_F(CallPeersTest, ChangesMadeWhileAChangeIsAnnouncedFollowItForEveryListener)
{
    // The first listener clears the room when a peer goes on the line; the second one
    // connects after it and must still see the insert before the clearing.
    QObject::connect(m_model, &Model::modelEvent, m_model, [this](const ModelEvent &event) {
        if (event.type() != ModelEventType::CallPeersChanged)
            return;
        const auto &change = static_cast<const CallPeersChangedModelEvent &>(event);
        // The new peer in room 6 is busy, not on the line, so its own event does not lead here
        // again. It leads to the clearing of room 5, whose event matches neither condition and
        // ends the chain.
        if (!change.transitionsTo(CallState::OnTheLineInCall).isEmpty())
            m_model->roomPool()->getOrCreateCRoom(6)->callPeers()->insert(CallPeer(3, CallState::CalleeIsBusy));
        if (change.roomId() == 6)
            m_peers->clear();
    });
    // Qt calls directly connected slots in the order of connection. If changes were announced
    // nested, this last listener would see the clearing first and the insert last.
    QList<CallPeersChangedModelEvent> seenLast;
    QObject::connect(m_model, &Model::modelEvent, m_model, [&](const ModelEvent &event) {
        if (event.type() == ModelEventType::CallPeersChanged)
            seenLast.append(static_cast<const CallPeersChangedModelEvent &>(event));
    });

    m_peers->insert(CallPeer(2, CallState::OnTheLineInCall));

    // The first and the last listener must both see insert in 5, insert in 6, clearing of 5.
    for (const QList<CallPeersChangedModelEvent> *seen : {&m_changes, &seenLast}) {
        ASSERT_EQ(seen->size(), 3);
        EXPECT_EQ(seen->at(0).roomId(), 5);
        EXPECT_EQ(seen->at(0).newCallPeers().size(), 1);
        EXPECT_EQ(seen->at(1).roomId(), 6);
        EXPECT_EQ(seen->at(2).roomId(), 5);
        EXPECT_TRUE(seen->at(2).newCallPeers().isEmpty());
        EXPECT_EQ(seen->at(2).oldCallPeers().size(), 1);
    }
}

TEST_F(CallPeersTest, SilentInsertsAndRemovalsOfNothing)
{
    // CalleeIsBusy has a time-out of 3000 ms, yet a silent insert starts no service timer and
    // sends no event.
    m_peers->insertSilently(CallPeer(2, CallState::CalleeIsBusy));
    EXPECT_EQ(m_peers->serviceTimer(), nullptr);
    EXPECT_TRUE(m_changes.isEmpty());
    m_peers->removeByUserId(7);
    m_peers->removeByUserIds(FlatSet<qint64>{7, 8});
    EXPECT_TRUE(m_changes.isEmpty());
    // The silently inserted peer is really there: clearing announces its removal. A second clear
    // finds nothing and stays silent.
    m_peers->clear();
    ASSERT_EQ(m_changes.size(), 1);
    m_peers->clear();
    EXPECT_EQ(m_changes.size(), 1);
}

TEST_F(CallPeersTest, TheOfflineFinalizerClearsEveryRoom30SecondsAfterTheNetworkLeft)
{
    OfflineTimeoutCallFinalizer *finalizer = m_model->offlineTimeoutCallFinalizer();
    EXPECT_EQ(finalizer->timer(), nullptr);
    m_peers->insert(CallPeer(1, CallState::OnTheLineInIntercom));
    m_model->roomPool()->getOrCreateCRoom(6)->callPeers()->insert(CallPeer(1, CallState::OnTheLineInCall));
    m_network.setLoggedIn(false);
    ASSERT_NE(finalizer->timer(), nullptr);
    EXPECT_EQ(finalizer->timer()->interval(), OfflineTimeoutCallFinalizer::TimeoutMs);
    // Kept to show that a repeated log-out notice does not replace the timer, which would start
    // the 30 s over.
    GreenTimer *timer = finalizer->timer();
    m_network.setLoggedIn(false); // still out: the timer keeps running
    EXPECT_EQ(finalizer->timer(), timer);
    m_network.setLoggedIn(true, 1); // back within the 30 s
    EXPECT_EQ(finalizer->timer(), nullptr);
    EXPECT_EQ(m_peers->allCallPeers().size(), 1);

    m_network.setLoggedIn(false);
    // Leaves only the finalizer's own events to count: one for each of the two rooms.
    m_changes.clear();
    emit finalizer->timer()->timeout();
    EXPECT_EQ(m_changes.size(), 2);
    EXPECT_TRUE(m_peers->allCallPeers().isEmpty());
    EXPECT_TRUE(m_model->roomPool()->findCRoomByRoomId(6)->callPeers()->allCallPeers().isEmpty());
}

} // namespace
} // namespace model_test
