// The call and nudge actions and the incoming-call opener of two and three profiles on
// the in-process server; the wizard is replaced by a recorder of what would open.
#include "../fixtures/CallProfiles.h"

#include "CallAction.h"
#include "CallWizard.h"
#include "IncomingCallWizardOpener.h"
#include "Network.h"
#include "SendNudgeAction.h"
#include "UserPool.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "nudge/NudgeEvent.h"

namespace call_test {
namespace {

namespace csp = client_server_protocol;

constexpr qint64 UnknownRoomId = 987654321;

// One request to open the wizard. The view context tells whose client asked, since alice's and
// bob's popups are recorded in the same list.
struct Popup
{
    qint64 roomId;
    ViewContext *viewContext;
    friend bool operator==(const Popup &a, const Popup &b)
    {
        return a.roomId == b.roomId && a.viewContext == b.viewContext;
    }
};

// Gives each test a profile of alice and one of bob, and records wizard popups instead of opening
// windows. A test that leaves dialing or a call behind passes the room to settle() before it ends.
class CallActionsTest : public CallProfiles
{
protected:
    void SetUp() override
    {
        CallProfiles::SetUp();
        CallWizard::setPopupFunction([this](qint64 roomId, ViewContext *viewContext) {
            popups.append({roomId, viewContext});
        });
        alice = addProfile("alice");
        bob = addProfile("bob");
        // A fatal failure ends SetUp here, before the ids are read through null profiles, and
        // gtest then skips the test body.
        ASSERT_TRUE(alice && bob);
        a = userIdOf(*alice);
        b = userIdOf(*bob);
    }

    void TearDown() override
    {
        // The recorder captures this fixture, so it is taken out before the fixture goes away.
        CallWizard::setPopupFunction({});
        CallProfiles::TearDown();
    }

    // Ends whatever dialing or call a test left in the room, on every clock.
    void settle(qint64 roomId)
    {
        for (testkit::ViewClientProfile *profile : {alice, bob})
            manager(profile)->endCall(roomId);
        // Two steps are needed: a dialing left over first times out within 32 s, and only then
        // does its closing state begin, which the further 5 s outlast.
        advance(32000);
        advance(5000);
        EXPECT_TRUE(testkit::waitUntil([&] { return peersOf(alice, roomId).isEmpty() && peersOf(bob, roomId).isEmpty(); }));
    }

    QList<Popup> popups;
    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 a = -1;
    qint64 b = -1;
};

// The text follows from the user id: -1 gives "New Call" for the room, a real id gives "Call Now"
// for that user. Enabling depends on the room, and a denied action stays visible.
TEST_F(CallActionsTest, TheCallActionsReadAsWhatTheyDoAndStayVisibleWhenDenied)
{
    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        QString text;
        bool enabled;
    };
    const QList<Case> cases = {
        {"new call in a group room", -1, general, QStringLiteral("New Call"), true},
        {"call a member now", b, general, QStringLiteral("Call Now"), true},
        {"a room I cannot call in", -1, UnknownRoomId, QStringLiteral("New Call"), false},
        {"a user of a room I cannot call in", b, UnknownRoomId, QStringLiteral("Call Now"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CallAction action(c.userId, c.roomId, alice->viewContext(), nullptr);
        testkit::processEventsFor(1);
        EXPECT_EQ(action.text(), c.text);
        EXPECT_EQ(action.userId(), c.userId);
        EXPECT_TRUE(action.isVisible());
        EXPECT_EQ(action.isEnabled(), c.enabled);
    }
    // The room-only form is the "New Call" one.
    EXPECT_EQ(CallAction(general, alice->viewContext(), nullptr).userId(), -1);
}

// Tells the two forms apart by their effect: without a user the wizard opens and nobody is dialed
// yet, with a user dialing starts at once and no wizard opens.
TEST_F(CallActionsTest, NewCallOpensTheRoomsWizardAndCallNowDialsWithoutOne)
{
    CallAction newCall(general, alice->viewContext(), nullptr);
    testkit::processEventsFor(1);
    newCall.trigger();
    EXPECT_EQ(popups, QList<Popup>({{general, alice->viewContext()}}));
    EXPECT_TRUE(peersOf(alice, general).isEmpty());

    popups.clear();
    CallAction callNow(b, design, alice->viewContext(), nullptr);
    testkit::processEventsFor(1);
    const int startsBefore = s_server->receivedMessageCount(csp::NetworkMessageType::StartOutgoingDialingRequest);
    callNow.trigger();
    // Alice's own peer is there as soon as trigger() returns, so no wait is needed; bob's arrives
    // through the server and is waited for.
    EXPECT_EQ(peersOf(alice, design), Peers({{b, CallState::OutgoingDialingInProgress}}));
    EXPECT_TRUE(testkit::waitUntil([&] { return peersOf(bob, design) == Peers({{a, CallState::IncomingDialingInProgress}}); }));
    EXPECT_EQ(s_server->receivedMessageCount(csp::NetworkMessageType::StartOutgoingDialingRequest), startsBefore + 1);
    EXPECT_TRUE(popups.isEmpty());
    settle(design);
}

TEST_F(CallActionsTest, TheOpenerOpensTheWizardForRingingAndForACallAcceptedAnywhere)
{
    new IncomingCallWizardOpener(alice->viewContext(), alice->viewContext());
    new IncomingCallWizardOpener(bob->viewContext(), bob->viewContext());

    // Dialing out opens nothing; being called opens the callee's wizard of the room.
    manager(alice)->startOutgoingDialing(design, {b});
    ASSERT_TRUE(testkit::waitUntil([&] { return !popups.isEmpty(); }));
    // Events run on after the first popup, so a second one, or one on alice's side, would still
    // show in the exact comparison.
    testkit::processEventsFor(100);
    EXPECT_EQ(popups, QList<Popup>({{design, bob->viewContext()}}));

    // Accepted without the wizard: it is opened again, for the call.
    popups.clear();
    manager(bob)->acceptIncomingCall(design, a);
    // Checked without waiting, since the wizard is opened before acceptIncomingCall() returns;
    // alice learns of the acceptance through the server.
    EXPECT_EQ(popups, QList<Popup>({{design, bob->viewContext()}}));
    ASSERT_TRUE(testkit::waitUntil([&] { return peersOf(alice, design).value(a) == CallState::OnTheLineInCall; }));

    // Ending the call and ringing that ends open nothing.
    popups.clear();
    settle(design);
    EXPECT_TRUE(popups.isEmpty());
}

// Follows one nudge from alice's action through the server to bob's network signal. The event
// names the sender, so bob's side receives alice's id with the room.
TEST_F(CallActionsTest, ANudgeReachesTheMemberThroughTheServer)
{
    QList<std::pair<qint64, qint64>> nudges;
    QObject::connect(bob->network(), &Network::networkMessage, bob->network(), [&](const csp::NetworkMessage &message) {
        if (message.type() == csp::NetworkMessageType::NudgeEvent) {
            const auto &nudge = static_cast<const csp::NudgeEvent &>(message);
            nudges.append({nudge.roomId(), nudge.senderUserId()});
        }
    });
    SendNudgeAction action(b, design, alice->viewContext(), nullptr);
    // Triggering a disabled action does nothing, so the test waits until the action is ready.
    ASSERT_TRUE(testkit::waitUntil([&] { return action.isEnabled(); }));
    EXPECT_EQ(action.text(), QStringLiteral("Send Nudge"));
    action.trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return !nudges.isEmpty(); }));
    EXPECT_EQ(nudges, (QList<std::pair<qint64, qint64>>{{design, a}}));
}

TEST_F(CallActionsTest, NudgesFollowPermissionPresenceAndMembership)
{
    const qint64 admin = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("admin")).userId();
    const qint64 carolId = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("carol")).userId();
    ASSERT_GT(admin, 0);
    ASSERT_GT(carolId, 0);
    CUser *adminUser = alice->model()->userPool()->getOrCreateCUser(admin);
    // Undefined presence counts as enabled, as the loop further down shows, so the offline case
    // could fail if it ran before admin's status was known.
    ASSERT_TRUE(testkit::waitUntil([&] { return adminUser->presenceStatus() == PresenceStatus::Offline; }));

    struct Case
    {
        const char *name;
        qint64 userId;
        qint64 roomId;
        bool visible;
        bool enabled;
    };
    const QList<Case> cases = {
        {"an online member", b, general, true, true},
        {"an offline member", admin, general, true, false},
        // Disabled as well as hidden, so that no shortcut reaches it.
        {"a room where nudging is denied", b, UnknownRoomId, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SendNudgeAction action(c.userId, c.roomId, alice->viewContext(), nullptr);
        testkit::processEventsFor(1);
        EXPECT_EQ(action.isVisible(), c.visible);
        EXPECT_EQ(action.isEnabled(), c.enabled);
    }

    // Presence decides enabling, whatever the status but Offline.
    SendNudgeAction toAdmin(admin, general, alice->viewContext(), nullptr);
    testkit::processEventsFor(1);
    // Admin starts Offline and each status differs from the one before, so each expected value
    // needs a reaction to the change: enabled, disabled, enabled, disabled. It is checked right
    // after the setter, without running the event loop in between.
    for (const auto &[status, enabled] : {std::pair{PresenceStatus::Available, true}, std::pair{PresenceStatus::Offline, false},
                                          std::pair{PresenceStatus::Undefined, true}, std::pair{PresenceStatus::Offline, false}}) {
        adminUser->setPresenceStatus(PresenceStatus(status));
        EXPECT_EQ(toAdmin.isEnabled(), enabled) << static_cast<int>(status);
    }

    // Carol is no member of Design: triggering sends nothing.
    adminUser->setPresenceStatus(PresenceStatus(PresenceStatus::Available));
    // With carol shown as present, her missing membership of Design is what must hold the nudge
    // back.
    alice->model()->userPool()->getOrCreateCUser(carolId)->setPresenceStatus(PresenceStatus(PresenceStatus::Available));
    SendNudgeAction toOutsider(carolId, design, alice->viewContext(), nullptr);
    testkit::processEventsFor(1);
    const int before = s_server->receivedMessageCount(csp::NetworkMessageType::SendNudgeRequest);
    // Called directly because trigger() would stop at a disabled action; this way the handler
    // itself has to refuse.
    toOutsider.onTriggered();
    // Gives a wrongly sent request time to arrive; without the pause the count could match while
    // one was still on its way.
    testkit::processEventsFor(200);
    EXPECT_EQ(s_server->receivedMessageCount(csp::NetworkMessageType::SendNudgeRequest), before);
}

} // namespace
} // namespace call_test
