/*
 * Checks end to end how a running server relays screen frames, key frame requests, remote control
 * grants and user input between the members of a room. Clients logged in through the fixture send
 * requests, and the tests read both the answer to the sender and the events queued at other
 * clients. To show that an event was not sent, a test first makes a round trip with the client
 * concerned and then looks at its queue. Grants and running sharings live on the server, so the
 * order of sends within a test matters.
 */
#include "RoomProperties.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "testkit/ServerFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

// Demo organisation: General holds admin, alice, bob and carol; Design alice and bob;
// Operations admin and carol.
class ScreenSharingTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps gtest from running the test body, so no test goes on without a
    // server.
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        general = idOf("General");
        design = idOf("Design");
        operations = idOf("Operations");
    }

    // Gives -1 when no room has that name. The name goes into the SQL text as it stands, so pass
    // plain literals without quotes.
    qint64 idOf(const char *name)
    {
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = '%1'").arg(QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    std::unique_ptr<ProtocolClient> login(const char *name) { return server.loggedInClient(QString::fromLatin1(name)); }

    // Empty when no response arrives. A refusal is a response too, so callers have to look at
    // error() as well. A wrong request id is recorded as a failure, yet the response is still
    // returned.
    std::optional<csp::SendScreenVideoFrameResponse> sendFrame(ProtocolClient &client, qint64 roomId,
                                                              const QByteArray &data)
    {
        const int requestId = csp::Request::nextRequestId();
        client.send(csp::SendScreenVideoFrameRequest(requestId, roomId, data));
        auto response = client.waitFor<csp::SendScreenVideoFrameResponse>();
        if (response)
            EXPECT_EQ(response->requestId(), requestId);
        return response;
    }

    // The set takes the place of the sharer's earlier one in that room: an empty set withdraws
    // what was granted. A filled optional tells only that an answer came, not that the grant was
    // accepted.
    std::optional<csp::SetRemoteControlEnabledResponse> grant(ProtocolClient &client, qint64 roomId,
                                                              const FlatSet<qint64> &userIds)
    {
        client.send(csp::SetRemoteControlEnabledRequest(csp::Request::nextRequestId(), roomId, userIds));
        return client.waitFor<csp::SetRemoteControlEnabledResponse>();
    }

    // Whatever the server sent each client up to now is queued once this returns.
    void settle(std::initializer_list<ProtocolClient *> clients)
    {
        // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: it
        // is recorded, but the calling test carries on.
        for (ProtocolClient *client : clients)
            ASSERT_TRUE(client->roundTrip());
    }

    // gtest builds a new fixture object per test, so each test has its own ServerFixture. The
    // clients are locals of the test body and are gone before this member is destroyed.
    ServerFixture server;
    qint64 general = -1;
    qint64 design = -1;
    qint64 operations = -1;
};

TEST_F(ScreenSharingTest, FramesGoUnchangedToTheMembersOtherSessions)
{
    auto alice = login("alice");
    auto aliceSecond = login("alice");
    auto bob = login("bob");
    auto carol = login("carol");

    const auto answer = sendFrame(*alice, design, QByteArray("frame-1"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->error().hasError());

    // The sender's own second session counts as a receiver, just like another member's session.
    for (ProtocolClient *receiver : {bob.get(), aliceSecond.get()}) {
        const auto event = receiver->waitFor<csp::ScreenVideoFrameEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->roomId(), design);
        EXPECT_EQ(event->screenPublisherUserId(), alice->userId());
        EXPECT_EQ(event->screenVideoFrameData(), QByteArray("frame-1"));
    }
    // Without these round trips a frame still on its way would be missed, and the two checks below
    // would pass for the wrong reason.
    settle({alice.get(), carol.get()});
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::ScreenVideoFrameEvent));
    EXPECT_FALSE(carol->hasQueued(csp::NetworkMessageType::ScreenVideoFrameEvent));
}

TEST_F(ScreenSharingTest, FramesAreRefusedOutsideTheRoomAndWhereSharingIsDenied)
{
    auto carol = login("carol");
    auto alice = login("alice");
    auto bob = login("bob");

    // carol is no member of Design.
    const auto notMember = sendFrame(*carol, design, QByteArray("x"));
    ASSERT_TRUE(notMember);
    EXPECT_TRUE(notMember->error().hasError());

    // The denial is written straight to the database while all three are logged in, so the refusal
    // below also needs the server to heed a change made during open sessions.
    RoomPermissions denied;
    denied.setState(RoomPermissionKey::CanShareScreen, PermissionState::Denied);
    const QByteArray properties = RoomProperties(denied, false, false, false).toByteArray();
    // The serialised properties are binary, so they travel as hex digits inside an SQL blob
    // literal.
    server.querySql(QStringLiteral("UPDATE room SET properties = X'%1' WHERE id = %2")
                        .arg(QString::fromLatin1(properties.toHex()))
                        .arg(design));
    // The room's denial binds bob, a plain member; its moderator alice answers to the basic level alone.
    const auto refused = sendFrame(*bob, design, QByteArray("x"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());
    // alice is the other member of Design and would have been sent bob's frame had it been
    // accepted.
    settle({alice.get()});
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::ScreenVideoFrameEvent));
}

TEST_F(ScreenSharingTest, KeyFrameRequestsReachThePublisherOnlyWhileItShares)
{
    auto alice = login("alice");
    auto bob = login("bob");

    // No frame has been sent yet, so alice is not sharing. Only the arrival of an answer is
    // checked here, not whether it carries an error.
    bob->send(csp::KeyFrameForScreenSharingRequiredRequest(csp::Request::nextRequestId(), design, alice->userId()));
    ASSERT_TRUE(bob->waitFor<csp::KeyFrameForScreenSharingRequiredResponse>());
    settle({alice.get()});
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::KeyFrameForScreenSharingRequiredEvent));

    // One accepted frame is enough to make alice a publisher; no separate start message is sent.
    ASSERT_TRUE(sendFrame(*alice, design, QByteArray("f")));
    bob->send(csp::KeyFrameForScreenSharingRequiredRequest(csp::Request::nextRequestId(), design, alice->userId()));
    const auto answer = bob->waitFor<csp::KeyFrameForScreenSharingRequiredResponse>();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->error().hasError());
    const auto event = alice->waitFor<csp::KeyFrameForScreenSharingRequiredEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->roomId(), design);

    // The sharing is still running, so carol is refused for not belonging to Design.
    auto carol = login("carol");
    carol->send(csp::KeyFrameForScreenSharingRequiredRequest(csp::Request::nextRequestId(), design, alice->userId()));
    const auto refused = carol->waitFor<csp::KeyFrameForScreenSharingRequiredResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());
}

TEST_F(ScreenSharingTest, GrantsKeepMembersOnlyAndAreAnnouncedWithTheSharerAsAllower)
{
    auto alice = login("alice");
    auto bob = login("bob");
    auto carol = login("carol");

    // Two of the four ids must be dropped without failing the request: alice, who is the sharer
    // herself, and 99999, which is no member. That leaves bob and carol in the event. alice has
    // sent no frame, so a grant does not depend on a running sharing.
    const auto answer = grant(*alice, general, {bob->userId(), carol->userId(), alice->userId(), 99999});
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->error().hasError());
    for (ProtocolClient *member : {bob.get(), carol.get(), alice.get()}) {
        const auto event = member->waitFor<csp::RemoteControlEnabledEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->allowerUserId(), alice->userId());
        EXPECT_EQ(event->roomId(), general);
        EXPECT_EQ(event->enabledUserIds(), (FlatSet<qint64>{bob->userId(), carol->userId()}));
    }

    // alice does belong to Design, so it is the membership of the caller that decides.
    const auto notMember = grant(*carol, design, {alice->userId()});
    ASSERT_TRUE(notMember);
    EXPECT_TRUE(notMember->error().hasError());
}

TEST_F(ScreenSharingTest, InputReachesTheSlaveOnlyFromAGrantedMasterInTheRoom)
{
    auto alice = login("alice");
    auto bob = login("bob");
    auto carol = login("carol");
    ASSERT_TRUE(grant(*alice, general, {bob->userId()}));

    struct Case
    {
        const char *name;
        ProtocolClient *sender;
        qint64 roomId;
        qint64 master;
        bool reaches;
    };
    // In the third case carol sends but names bob, who holds a grant, so the server has to compare
    // the master with the sending session. In the fourth, bob and alice both belong to Design, but
    // the grant was given for General.
    const Case cases[] = {
        {"granted viewer", bob.get(), general, bob->userId(), true},
        {"ungranted viewer", carol.get(), general, carol->userId(), false},
        {"forged master", carol.get(), general, bob->userId(), false},
        {"granted in another room only", bob.get(), design, bob->userId(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray data = QByteArray("input-") + c.name;
        c.sender->send(csp::RemoteUserInputEvent(c.roomId, c.master, alice->userId(), data));
        // The sender goes first: its round trip ends after the server has handled the input, and
        // alice's then brings in whatever was forwarded. The other way round, alice could be
        // checked too early.
        settle({c.sender});
        settle({alice.get()});
        // The event has to leave the queue here, since the first case delivers one and the later
        // cases expect none.
        const auto received = alice->take(csp::NetworkMessageType::RemoteUserInputEvent, 0);
        if (!c.reaches) {
            EXPECT_FALSE(received);
            continue;
        }
        // Stops the test before the dereference below when nothing arrived.
        ASSERT_TRUE(received);
        const auto &event = static_cast<const csp::RemoteUserInputEvent &>(*received);
        EXPECT_EQ(event.roomId(), c.roomId);
        EXPECT_EQ(event.masterUserId(), c.master);
        EXPECT_EQ(event.slaveUserId(), alice->userId());
        EXPECT_EQ(event.eventData(), data);
    }
    // Dropped without an answer.
    EXPECT_FALSE(carol->hasQueued(csp::NetworkMessageType::ServerErrorEvent));

    // Revoked: nothing passes.
    ASSERT_TRUE(grant(*alice, general, {}));
    // The same sender, room and master as in the first case, so the withdrawn grant makes the
    // difference.
    bob->send(csp::RemoteUserInputEvent(general, bob->userId(), alice->userId(), QByteArray("late")));
    settle({bob.get()});
    settle({alice.get()});
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::RemoteUserInputEvent));
}

TEST_F(ScreenSharingTest, TheEndOfASharingIsAnnouncedAndForgetsItsGrants)
{
    auto alice = login("alice");
    auto bob = login("bob");
    ASSERT_TRUE(sendFrame(*alice, design, QByteArray("f")));
    ASSERT_TRUE(grant(*alice, design, {bob->userId()}));

    alice->send(csp::NotifyScreenSharingFinishedCommand(design));
    // The command is sent without waiting for an answer, so bob's event is the sign that the
    // server has ended the sharing. Input sent before that could still meet the old grant.
    const auto finished = bob->waitFor<csp::ScreenSharingFinishedEvent>();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->roomId(), design);
    EXPECT_EQ(finished->screenPublisherUserId(), alice->userId());

    bob->send(csp::RemoteUserInputEvent(design, bob->userId(), alice->userId(), QByteArray("after")));
    settle({bob.get()});
    settle({alice.get()});
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::RemoteUserInputEvent));
}

TEST_F(ScreenSharingTest, TheSharersLastSessionEndingFinishesItsSharing)
{
    auto alice = login("alice");
    auto aliceSecond = login("alice");
    auto bob = login("bob");
    ASSERT_TRUE(sendFrame(*alice, design, QByteArray("f")));

    // alice's first session, the one that sent the frame, stays connected, so the sharing must go
    // on.
    aliceSecond->disconnectFromServer();
    settle({bob.get()});
    EXPECT_FALSE(bob->hasQueued(csp::NetworkMessageType::ScreenSharingFinishedEvent));

    // Now no session of alice is left. She never sent the finishing command, so the event has to
    // come from the disconnect itself.
    alice->disconnectFromServer();
    const auto finished = bob->waitFor<csp::ScreenSharingFinishedEvent>();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->roomId(), design);
}

} // namespace
