// The call manager's reactions one by one: commands that change nothing, server events
// that concern other users, my user on and off a line, the native call service, and the
// ringtone and beep on the green timers' fake clock.
#include "../fixtures/CallProfiles.h"

#include "MasterIntercomState.h"
#include "NativeCallService.h"
#include "Network.h"
#include "ShowRoomWidgetSpec.h"
#include "call/CallAcceptedEvent.h"
#include "call/CallEndedEvent.h"
#include "call/EndCallRequest.h"
#include "ServerPropertyEngine.h"
#include "core/NetworkMessageType.h"
#include "impl/NativeCallServiceImpl.h"
#include "impl/call_manager/NetworkMessageHandler.h"
#include "impl/call_manager/Resources.h"

#include "testkit/LogCapture.h"

#include <QSignalSpy>

namespace call_test {
namespace {

namespace csp = client_server_protocol;
using Type = csp::NetworkMessageType;
using call_view_kit_impl::IncomingDialingSoundPlayer;
using call_view_kit_impl::OutgoingDialingSoundPlayer;
using call_view_kit_impl::Resources;

class CallManagerTest : public CallProfiles
{
protected:
    void SetUp() override
    {
        CallProfiles::SetUp();
        alice = addProfile("alice");
        bob = addProfile("bob");
        carol = addProfile("carol");
        ASSERT_TRUE(alice && bob && carol);
        a = userIdOf(*alice);
        b = userIdOf(*bob);
        c = userIdOf(*carol);
    }

    int received(Type::Value type) { return s_server->receivedMessageCount(type); }

    // Waits until the profile holds exactly these peers in the room.
    bool settles(testkit::ViewClientProfile *profile, qint64 roomId, const Peers &peers)
    {
        return testkit::waitUntil([&] { return peersOf(profile, roomId) == peers; });
    }

    static MasterIntercomState masterState(testkit::ViewClientProfile *profile, qint64 roomId)
    {
        return profile->model()->roomPool()->getOrCreateCRoom(roomId)->masterIntercomState();
    }

    QList<double> volumesOf(const QString &fileName) const
    {
        QList<double> volumes;
        for (const PlayedSound &sound : played) {
            if (sound.fileName == fileName)
                volumes.append(sound.volume);
        }
        return volumes;
    }

    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    testkit::ViewClientProfile *carol = nullptr;
    qint64 a = -1;
    qint64 b = -1;
    qint64 c = -1;
};

TEST_F(CallManagerTest, CommandsWithoutEffectChangeAndSendNothing)
{
    const int starts = received(Type::StartOutgoingDialingRequest);
    const int accepts = received(Type::AcceptIncomingCallRequest);

    manager(alice)->startOutgoingDialing(design, {});
    {
        // Nobody dials alice.
        testkit::LogCapture log;
        manager(alice)->acceptIncomingCall(design, b);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Incoming dialing expected")));
    }
    // A caller whose dialing was already cancelled.
    callPeers(alice, design)->insert(CallPeer(b, CallState::IncomingDialingCanceledByCaller));
    {
        testkit::LogCapture log;
        manager(alice)->acceptIncomingCall(design, b);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Incoming dialing expected")));
    }
    EXPECT_EQ(peersOf(alice, design), (Peers{{b, CallState::IncomingDialingCanceledByCaller}}));
    testkit::processEventsFor(200);
    EXPECT_EQ(received(Type::StartOutgoingDialingRequest), starts);
    EXPECT_EQ(received(Type::AcceptIncomingCallRequest), accepts);
    callPeers(alice, design)->clear();
}

TEST_F(CallManagerTest, CallAcceptedEventsOfOthersAndOfMyOtherDevice)
{
    auto *handler = manager(alice)->findChild<call_view_kit_impl::NetworkMessageHandler *>();
    ASSERT_NE(handler, nullptr);

    // Bob took a call of carol in General that alice has no part in.
    callPeers(alice, general)->insert(CallPeer(c, CallState::OnTheLineInCall));
    handler->onNetworkMessage(csp::CallAcceptedEvent(general, b, c));
    EXPECT_EQ(peersOf(alice, general), (Peers{{c, CallState::OnTheLineInCall}}));
    callPeers(alice, general)->clear();

    // Alice took bob's call on another device: this one stops ringing and the platform's
    // current call ends.
    auto *service = static_cast<native_call_kit_impl::NativeCallServiceImpl *>(NativeCallService::global());
    service->startIncomingCall(alice->engine()->serverPropertyEngine()->serverId(), design, b, 0);
    callPeers(alice, design)->insert(CallPeer(b, CallState::IncomingDialingInProgress));
    ASSERT_NE(soundPlayer<IncomingDialingSoundPlayer>(alice)->timer(), nullptr);
    handler->onNetworkMessage(csp::CallAcceptedEvent(design, a, b));
    EXPECT_TRUE(peersOf(alice, design).isEmpty());
    EXPECT_EQ(service->currentCall(), nullptr);
    EXPECT_EQ(soundPlayer<IncomingDialingSoundPlayer>(alice)->timer(), nullptr);
}

TEST_F(CallManagerTest, CallEndedEventsByReason)
{
    auto *handler = manager(alice)->findChild<call_view_kit_impl::NetworkMessageHandler *>();
    struct Case
    {
        csp::CallEndReason::Value reason;
        Peers after; // alice's peers after bob ended with the reason
    };
    const Case cases[] = {
        {csp::CallEndReason::DialingCanceledByCaller, {{b, CallState::IncomingDialingCanceledByCaller}}},
        {csp::CallEndReason::DialingDeclinedByCallee, {{b, CallState::OutgoingDialingDeclinedByCallee}}},
        {csp::CallEndReason::CalleeIsBusy, {{b, CallState::CalleeIsBusy}}},
        {csp::CallEndReason::Unknown, {}},
        {csp::CallEndReason::HungUp, {}},
        {csp::CallEndReason::CalleeIsNotLoggedInError, {}},
        {csp::CallEndReason::CalleeIsWrongError, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(csp::CallEndReason(c.reason).name().toStdString());
        callPeers(alice, general)->insert(CallPeer(b, CallState::OutgoingDialingInProgress));
        handler->onNetworkMessage(csp::CallEndedEvent(general, b, c.reason, a));
        EXPECT_EQ(peersOf(alice, general), c.after);
        callPeers(alice, general)->clear();
    }
    // My own user ended it (on another device): the room is cleared.
    callPeers(alice, general)->insert(CallPeer(b, CallState::OutgoingDialingInProgress));
    handler->onNetworkMessage(csp::CallEndedEvent(general, a, csp::CallEndReason::DialingCanceledByCaller, a));
    EXPECT_TRUE(peersOf(alice, general).isEmpty());
}

TEST_F(CallManagerTest, OnAndOffTheLineSwitchTheIntercomAndOnlyACallIsEndedAtTheServer)
{
    QList<qint64> shown;
    QObject::connect(alice->viewContext(), &ViewContext::showRoomWidgetRequested, alice->viewContext(),
                     [&](const ShowRoomWidgetSpec &spec) { shown.append(spec.m_roomId); });
    const int ends = received(Type::EndCallRequest);

    // The intercom line: listen and watch, no talk, no room shown, nothing sent on leaving.
    callPeers(alice, general)->insert(CallPeer(a, CallState::OnTheLineInIntercom));
    MasterIntercomState state = masterState(alice, general);
    EXPECT_TRUE(state.isListenEnabled());
    EXPECT_FALSE(state.isTalkEnabled());
    EXPECT_TRUE(state.isWatchVideoEnabled());
    EXPECT_FALSE(state.isVideoStreamEnabled());
    EXPECT_TRUE(shown.isEmpty());
    callPeers(alice, general)->removeByUserId(a);
    EXPECT_EQ(masterState(alice, general), MasterIntercomState());
    testkit::processEventsFor(200);
    EXPECT_EQ(received(Type::EndCallRequest), ends);

    // A call: the microphone opens and the room comes to the front; leaving ends the call.
    callPeers(alice, general)->insert(
        QList<CallPeer>{CallPeer(b, CallState::OnTheLineInCall), CallPeer(a, CallState::OnTheLineInCall)});
    state = masterState(alice, general);
    EXPECT_TRUE(state.isListenEnabled());
    EXPECT_TRUE(state.isTalkEnabled());
    EXPECT_EQ(shown, QList<qint64>{general});
    manager(alice)->endCall(general);
    EXPECT_TRUE(peersOf(alice, general).isEmpty());
    EXPECT_EQ(masterState(alice, general), MasterIntercomState());
    EXPECT_TRUE(testkit::waitUntil([&] { return received(Type::EndCallRequest) == ends + 1; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(received(Type::EndCallRequest), ends + 1);
}

TEST_F(CallManagerTest, TheCallOfOneLeftIsFinishedAndEndedOnce)
{
    const int ends = received(Type::EndCallRequest);
    auto *handler = manager(alice)->findChild<call_view_kit_impl::NetworkMessageHandler *>();
    QList<CallPeersChangedModelEvent> changes;
    QObject::connect(alice->model(), &Model::modelEvent, alice->model(), [&](const ModelEvent &event) {
        if (event.type() == ModelEventType::CallPeersChanged)
            changes.append(static_cast<const CallPeersChangedModelEvent &>(event));
    });
    callPeers(alice, general)->insert(QList<CallPeer>{CallPeer(b, CallState::OnTheLineInCall),
                                                      CallPeer(c, CallState::OnTheLineInCall),
                                                      CallPeer(a, CallState::OnTheLineInCall)});
    // Bob leaves: alice and carol stay.
    handler->onNetworkMessage(csp::CallEndedEvent(general, b, csp::CallEndReason::HungUp, b));
    EXPECT_EQ(peersOf(alice, general), (Peers{{a, CallState::OnTheLineInCall}, {c, CallState::OnTheLineInCall}}));
    // Carol leaves: alice is alone, and her client ends the call.
    handler->onNetworkMessage(csp::CallEndedEvent(general, c, csp::CallEndReason::HungUp, c));
    EXPECT_TRUE(peersOf(alice, general).isEmpty());
    // This listener, connected after the manager, saw the changes in their order.
    ASSERT_EQ(changes.size(), 4);
    EXPECT_EQ(changes.at(2).newCallPeers().size(), 1);
    EXPECT_TRUE(changes.at(3).newCallPeers().isEmpty());
    EXPECT_TRUE(testkit::waitUntil([&] { return received(Type::EndCallRequest) == ends + 1; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(received(Type::EndCallRequest), ends + 1);
}

TEST_F(CallManagerTest, TheNativeCallServiceActsForItsServerOnly)
{
    NativeCallService *service = NativeCallService::global();
    const QByteArray serverId = alice->engine()->serverPropertyEngine()->serverId();
    ASSERT_FALSE(serverId.isEmpty());
    const QByteArray otherServer = serverId + "-other";

    // Another server's signals change nothing.
    callPeers(alice, design)->insert(CallPeer(b, CallState::IncomingDialingInProgress));
    emit service->callAccepted(otherServer, design, b);
    emit service->callDeclined(otherServer, design, b);
    emit service->callEnded(otherServer, design, b);
    emit service->microphoneMuted(otherServer, design, true);
    EXPECT_EQ(peersOf(alice, design), (Peers{{b, CallState::IncomingDialingInProgress}}));
    callPeers(alice, design)->clear();

    // Accepted through the platform: bob must really be dialing for the server to agree.
    manager(bob)->startOutgoingDialing(design, {a});
    ASSERT_TRUE(settles(alice, design, {{b, CallState::IncomingDialingInProgress}}));
    emit service->callAccepted(serverId, design, b);
    const Peers onTheLine{{a, CallState::OnTheLineInCall}, {b, CallState::OnTheLineInCall}};
    EXPECT_EQ(peersOf(alice, design), onTheLine);
    EXPECT_TRUE(settles(bob, design, onTheLine));
    EXPECT_TRUE(masterState(alice, design).isTalkEnabled());

    // Muted through the platform: the talk switch goes off, and back on.
    emit service->microphoneMuted(serverId, design, true);
    EXPECT_FALSE(masterState(alice, design).isTalkEnabled());
    emit service->microphoneMuted(serverId, design, false);
    EXPECT_TRUE(masterState(alice, design).isTalkEnabled());

    // Ended through the platform: the call ends on both sides.
    emit service->callEnded(serverId, design, b);
    EXPECT_TRUE(peersOf(alice, design).isEmpty());
    EXPECT_TRUE(settles(bob, design, {}));

    // Declined through the platform.
    manager(bob)->startOutgoingDialing(design, {a});
    ASSERT_TRUE(settles(alice, design, {{b, CallState::IncomingDialingInProgress}}));
    emit service->callDeclined(serverId, design, b);
    EXPECT_TRUE(peersOf(alice, design).isEmpty());
    EXPECT_TRUE(settles(bob, design, {{a, CallState::OutgoingDialingDeclinedByCallee}}));
}

TEST_F(CallManagerTest, TheRingtoneRampsUpWithOneTimerForTwoCallsAndOnlyInTheRungProfile)
{
    const QString ringtone = Resources::global().m_incomingDialingSoundFileName;
    manager(alice)->startOutgoingDialing(design, {b});
    ASSERT_TRUE(settles(bob, design, {{a, CallState::IncomingDialingInProgress}}));
    auto *ringer = soundPlayer<IncomingDialingSoundPlayer>(bob);
    GreenTimer *timer = ringer->timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 3000);
    // Nothing rings where nobody is called.
    EXPECT_EQ(soundPlayer<IncomingDialingSoundPlayer>(alice)->timer(), nullptr);
    EXPECT_EQ(soundPlayer<IncomingDialingSoundPlayer>(carol)->timer(), nullptr);

    advance(3000);
    // A second call rings on with the same timer and volume.
    manager(carol)->startOutgoingDialing(general, {b});
    ASSERT_TRUE(settles(bob, general, {{c, CallState::IncomingDialingInProgress}}));
    EXPECT_EQ(ringer->timer(), timer);
    for (int i = 0; i < 5; ++i)
        advance(3000);
    // 0.1 times 1.6 per ring, at most 1.
    const QList<double> expected = {0.1, 0.16, 0.256, 0.4096, 0.65536, 1.0, 1.0};
    const QList<double> volumes = volumesOf(ringtone);
    ASSERT_EQ(volumes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(volumes.at(i), expected.at(i), 1e-9) << i;

    // Silence after the last caller.
    manager(alice)->cancelOutgoingDialing(design, {b});
    ASSERT_TRUE(settles(bob, design, {{a, CallState::IncomingDialingCanceledByCaller}}));
    EXPECT_EQ(ringer->timer(), timer);
    manager(carol)->cancelOutgoingDialing(general, {b});
    ASSERT_TRUE(settles(bob, general, {{c, CallState::IncomingDialingCanceledByCaller}}));
    EXPECT_EQ(ringer->timer(), nullptr);
    const int rings = volumesOf(ringtone).size();
    advance(6000);
    EXPECT_EQ(volumesOf(ringtone).size(), rings);

    // A new call starts the ramp anew.
    manager(alice)->startOutgoingDialing(design, {b});
    ASSERT_TRUE(settles(bob, design, {{a, CallState::IncomingDialingInProgress}}));
    EXPECT_DOUBLE_EQ(volumesOf(ringtone).last(), 0.1);
    manager(alice)->cancelOutgoingDialing(design, {b});
    EXPECT_TRUE(settles(bob, design, {{a, CallState::IncomingDialingCanceledByCaller}}));
}

TEST_F(CallManagerTest, TheBeepRepeatsWhileDialingAndStopsOnTheAnswer)
{
    const QString beep = Resources::global().m_outgoingDialingSoundFileName;
    manager(alice)->startOutgoingDialing(design, {b});
    auto *beeper = soundPlayer<OutgoingDialingSoundPlayer>(alice);
    ASSERT_NE(beeper->timer(), nullptr);
    EXPECT_EQ(beeper->timer()->interval(), 3000);
    EXPECT_EQ(soundPlayer<OutgoingDialingSoundPlayer>(bob)->timer(), nullptr);
    ASSERT_TRUE(settles(bob, design, {{a, CallState::IncomingDialingInProgress}}));
    advance(3000);
    advance(3000);
    EXPECT_EQ(volumesOf(beep), (QList<double>{0.1, 0.1, 0.1}));

    manager(bob)->acceptIncomingCall(design, a);
    ASSERT_TRUE(settles(alice, design, {{a, CallState::OnTheLineInCall}, {b, CallState::OnTheLineInCall}}));
    EXPECT_EQ(beeper->timer(), nullptr);
    advance(3000);
    EXPECT_EQ(volumesOf(beep).size(), 3);
    manager(alice)->endCall(design);
    EXPECT_TRUE(settles(bob, design, {}));
}

} // namespace
} // namespace call_test

namespace call_test {
namespace {

TEST_F(CallManagerTest, ALostConnectionEndsTheCallOnBothSides)
{
    manager(alice)->startOutgoingDialing(design, {b});
    ASSERT_TRUE(settles(bob, design, {{a, CallState::IncomingDialingInProgress}}));
    manager(bob)->acceptIncomingCall(design, a);
    const Peers onTheLine{{a, CallState::OnTheLineInCall}, {b, CallState::OnTheLineInCall}};
    ASSERT_TRUE(settles(alice, design, onTheLine));
    const int ends = received(Type::EndCallRequest);

    // Alice's connection goes: the server hangs her up, and bob, left alone, ends his side.
    alice->network()->logout();
    EXPECT_TRUE(settles(bob, design, {}));
    EXPECT_EQ(masterState(bob, design), MasterIntercomState());
    // Alice's client keeps the call for 30 s of being offline, then ends it.
    EXPECT_EQ(peersOf(alice, design), onTheLine);
    advance(31000);
    EXPECT_TRUE(peersOf(alice, design).isEmpty());
    EXPECT_EQ(masterState(alice, design), MasterIntercomState());
    // Its hang-up goes out with the next login and ends nothing more.
    ASSERT_TRUE(alice->login());
    EXPECT_TRUE(testkit::waitUntil([&] { return received(Type::EndCallRequest) == ends + 2; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(received(Type::EndCallRequest), ends + 2);
    EXPECT_TRUE(peersOf(bob, design).isEmpty());
}

} // namespace
} // namespace call_test
