/*
 * Runs a server with four logged-in protocol clients and checks which layer of permissions (basic,
 * room or personal) lets a request through and who may edit that layer. A test writes layers with
 * the Set requests, then sends a guarded request and reads the response's error text, where an
 * empty text means it was carried out. The fixture holds the sessions and room ids that the tests
 * share. Between steps its settle() empties the clients' queues, so that a later wait or sync
 * check sees only what its own step caused. Layers stay in the server until they are overwritten,
 * so the looping tests rewrite or reset them in each round.
 */
#include "DataSyncRequiredEvent.h"
#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "UserProperties.h"
#include "core/Request.h"
#include "core/Response.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"
#include "room/CreatePrivateRoomRequest.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "testkit/ServerFixture.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "user/UsersByUserIdsRequest.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "user/UsersByUserIdsResponse.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;
using Key = RoomPermissionKey;
using State = PermissionState;

namespace {

// Ids come from the protocol's own counter, because errorOf() compares the id of a response with
// that of its request. Plain reads whose id is not compared pass 0 instead.
int nextId()
{
    return csp::Request::nextRequestId();
}

// Builds a whole layer from the few keys a test cares about. A key that is not listed keeps the
// state a default-constructed RoomPermissions gives it.
RoomPermissions roomLayer(std::initializer_list<std::pair<Key::Value, State::Value>> states)
{
    RoomPermissions permissions;
    for (const auto &[key, state] : states)
        permissions.setState(key, state);
    return permissions;
}

// The counterpart of roomLayer() for global keys, with the same rule for keys that are not listed.
GlobalPermissions globalLayer(std::initializer_list<std::pair<GlobalPermissionKey::Value, State::Value>> states)
{
    GlobalPermissions permissions;
    for (const auto &[key, state] : states)
        permissions.setState(key, state);
    return permissions;
}

// The demo organisation: "admin" (administrator, moderates "General" and "Operations"),
// "alice" (moderates "Design"), "bob" (a plain member of "General" and "Design") and
// "carol" (in "General" and "Operations"), each with a session.
class PermissionsTest : public ::testing::Test
{
protected:
    // The server must be up before anybody can log in, so that check stands first. A fatal failure
    // here or inside login() makes GoogleTest skip the test body, which may therefore use the
    // clients without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        login();
        generalId = roomId("General");
        designId = roomId("Design");
        operationsId = roomId("Operations");
    }

    // Also called by the restart test, which needs new sessions but keeps the room ids it had, so
    // looking up rooms stays in SetUp().
    void login()
    {
        admin = server.loggedInClient(QStringLiteral("admin"));
        alice = server.loggedInClient(QStringLiteral("alice"));
        bob = server.loggedInClient(QStringLiteral("bob"));
        carol = server.loggedInClient(QStringLiteral("carol"));
        // Must stand before settle(), which dereferences all four clients.
        ASSERT_TRUE(admin && alice && bob && carol);
        settle();
    }

    // Built anew on each call and owning nothing, so after login() has replaced the sessions no
    // caller is left with pointers to the old ones.
    QList<ProtocolClient *> clients() { return {admin.get(), alice.get(), bob.get(), carol.get()}; }

    // Throws away whatever is queued at the clients, unread responses included. Call it only when
    // nothing still waiting there is needed: an event that a test wants to check must be taken
    // before this runs.
    void settle()
    {
        for (ProtocolClient *client : clients()) {
            // The round trip comes before the draining, so that the queue is emptied only once the
            // server has answered this client. Draining first could leave messages still on their
            // way to turn up in a later step.
            ASSERT_TRUE(client->roundTrip());
            while (client->takeNext(0)) {}
        }
    }

    // Reads the id straight from the database and so needs no session. An unknown name gives -1,
    // the value the id fields start with.
    qint64 roomId(const char *name)
    {
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = '%1'").arg(QLatin1String(name)));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    // The error text of the request's response; empty when it was carried out.
    template<typename Response>
    QString errorOf(ProtocolClient *client, const csp::Request &request)
    {
        // Does not settle afterwards, so events caused by the request stay queued for the caller
        // to check. Use expectDone() where they are not wanted.
        client->send(request);
        const auto response = client->waitFor<Response>();
        // A missing response gives a text as well, so a caller that expects an empty result fails
        // with a readable reason.
        if (!response)
            return QStringLiteral("no response");
        // Waiting goes by response type alone, so a response left over from an earlier request of
        // the same kind would be picked up here. Comparing the ids exposes that.
        EXPECT_EQ(response->requestId(), request.requestId());
        // A null QString compares equal to an empty one, which is why callers can compare the
        // result with QString().
        return response->error().hasError() ? response->error().errorText() : QString();
    }

    // Asks and expects it carried out.
    template<typename Response>
    void expectDone(ProtocolClient *client, const csp::Request &request)
    {
        // The request is printed on failure because the comparison alone would not say which of
        // the many layer changes was refused. The settle() that follows also discards the sync and
        // change events, so this helper does not fit where those are checked.
        EXPECT_EQ(errorOf<Response>(client, request), QString()) << request.toString().toStdString();
        settle();
    }

    // Tells whether at least one sync event reached the client, and uses up all that are queued,
    // so a second call reports only newer ones. Messages of other types stay in the queue.
    bool toldToSync(ProtocolClient *client)
    {
        // Makes a negative answer meaningful: by the time the queue is searched without waiting,
        // the server has already answered this client once.
        EXPECT_TRUE(client->roundTrip());
        bool told = false;
        while (client->take(csp::NetworkMessageType::DataSyncRequiredEvent, 0))
            told = true;
        return told;
    }

    // Returns the error text as errorOf() does. A parentId of 0 posts in the main thread, while a
    // message's id posts a comment on it, which is guarded by a different key.
    QString post(ProtocolClient *client, qint64 room, TextMessageType type = TextMessageType::Regular,
                 qint64 parentId = 0)
    {
        return errorOf<csp::CreateTextMessageResponse>(
            client, csp::CreateTextMessageRequest(nextId(), room, parentId, type, TextMarkupType::TextPlain,
                                                  QStringLiteral("hello"), QByteArray()));
    }

    // Bob's new message in the room, posted while everything was granted.
    qint64 postedByBob(qint64 room)
    {
        // Sent by hand and not through post(), since the caller needs the id of the created
        // message and post() returns only the error text.
        bob->send(csp::CreateTextMessageRequest(nextId(), room, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                                QStringLiteral("mine"), QByteArray()));
        const auto response = bob->waitFor<csp::CreateTextMessageResponse>();
        EXPECT_TRUE(response && !response->error().hasError());
        settle();
        // The checks above do not end the function, so the missing response has to be handled
        // here; -1 then stands for no message.
        return response ? response->createdTextMessageId() : -1;
    }

    // Sent by the administrator because the basic level refuses other users, moderators included.
    // The change is announced to all sessions, and expectDone() clears those events away.
    void setBasicPublic(const RoomPermissions &permissions)
    {
        expectDone<csp::SetBasicPublicRoomPermissionsResponse>(
            admin.get(), csp::SetBasicPublicRoomPermissionsRequest(nextId(), permissions));
    }

    // Declared before the clients on purpose: members are destroyed in reverse order, so the
    // sessions are gone before the server is.
    ServerFixture server;
    qint64 generalId = -1;
    qint64 designId = -1;
    qint64 operationsId = -1;
    std::unique_ptr<ProtocolClient> admin;
    std::unique_ptr<ProtocolClient> alice;
    std::unique_ptr<ProtocolClient> bob;
    std::unique_ptr<ProtocolClient> carol;
};

// Goes from the starting state through refused changes and an accepted one to a restart. The order
// matters, since the last part reads back exactly what the administrator stored earlier.
TEST_F(PermissionsTest, BasicLayersStartGrantedAndOnlyAnActiveAdministratorChangesThem)
{
    // All three requests go out before the first wait. Each wait names its own response type, so
    // the answers cannot be mistaken for one another.
    bob->send(csp::BasicGlobalPermissionsRequest(0));
    bob->send(csp::BasicPublicRoomPermissionsRequest(0));
    bob->send(csp::BasicPrivateRoomPermissionsRequest(0));
    const auto global = bob->waitFor<csp::BasicGlobalPermissionsResponse>();
    const auto publicRoom = bob->waitFor<csp::BasicPublicRoomPermissionsResponse>();
    const auto privateRoom = bob->waitFor<csp::BasicPrivateRoomPermissionsResponse>();
    ASSERT_TRUE(global && publicRoom && privateRoom);
    EXPECT_EQ(global->basicGlobalPermissions(), GlobalPermissions::allGranted());
    EXPECT_EQ(publicRoom->basicPublicRoomPermissions(), RoomPermissions::allGranted());
    EXPECT_EQ(privateRoom->basicPrivateRoomPermissions(), RoomPermissions::allGranted());

    // Each set denies a single key, so it differs from the all-granted start and can be recognised
    // in events, in later reads and by its effect after the restart.
    const RoomPermissions noNudges = roomLayer({{Key::CanSendNudge, State::Denied}});
    const GlobalPermissions noRooms = globalLayer({{GlobalPermissionKey::CanCreatePublicRoom, State::Denied}});
    // A moderator is no administrator: every family refuses him and stores nothing.
    EXPECT_NE(errorOf<csp::SetBasicGlobalPermissionsResponse>(alice.get(),
                                                               csp::SetBasicGlobalPermissionsRequest(nextId(), noRooms)),
              QString());
    EXPECT_NE(errorOf<csp::SetBasicPublicRoomPermissionsResponse>(
                  alice.get(), csp::SetBasicPublicRoomPermissionsRequest(nextId(), noNudges)),
              QString());
    EXPECT_NE(errorOf<csp::SetBasicPrivateRoomPermissionsResponse>(
                  alice.get(), csp::SetBasicPrivateRoomPermissionsRequest(nextId(), noNudges)),
              QString());
    settle();
    // Asked by bob and not by alice, so the answer shows what the server holds for others and not
    // merely what the refused sender was told.
    bob->send(csp::BasicPublicRoomPermissionsRequest(0));
    EXPECT_EQ(bob->waitFor<csp::BasicPublicRoomPermissionsResponse>()->basicPublicRoomPermissions(),
              RoomPermissions::allGranted());

    // The administrator's change is stored, and every session hears the set in force.
    admin->send(csp::SetBasicPublicRoomPermissionsRequest(nextId(), noNudges));
    // Waited for directly and not through expectDone(), whose settle() would throw away the change
    // events that the loop below is waiting for. The administrator's own session is among those
    // that must hear of it.
    EXPECT_EQ(admin->waitFor<csp::SetBasicPublicRoomPermissionsResponse>()->error().hasError(), false);
    for (ProtocolClient *client : clients()) {
        const auto changed = client->waitFor<csp::BasicPublicRoomPermissionsChangedEvent>();
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->basicPublicRoomPermissions(), noNudges);
    }
    // The responses to these two requests are not read. Bob's change events show that both sets
    // are in force before the restart, and settle() discards the rest.
    admin->send(csp::SetBasicGlobalPermissionsRequest(nextId(), noRooms));
    admin->send(csp::SetBasicPrivateRoomPermissionsRequest(nextId(), noNudges));
    ASSERT_TRUE(bob->waitFor<csp::BasicGlobalPermissionsChangedEvent>());
    ASSERT_TRUE(bob->waitFor<csp::BasicPrivateRoomPermissionsChangedEvent>());
    settle();

    // They survive a restart.
    admin.reset();
    // All four sessions are closed before the server restarts, because they belong to the run that
    // is about to end. login() then opens new ones.
    alice.reset();
    bob.reset();
    carol.reset();
    ASSERT_TRUE(server.restart());
    login();
    bob->send(csp::BasicGlobalPermissionsRequest(0));
    bob->send(csp::BasicPublicRoomPermissionsRequest(0));
    bob->send(csp::BasicPrivateRoomPermissionsRequest(0));
    // The new sessions have cached nothing from before, so these values can only come from what
    // the server kept.
    EXPECT_EQ(bob->waitFor<csp::BasicGlobalPermissionsResponse>()->basicGlobalPermissions(), noRooms);
    EXPECT_EQ(bob->waitFor<csp::BasicPublicRoomPermissionsResponse>()->basicPublicRoomPermissions(), noNudges);
    EXPECT_EQ(bob->waitFor<csp::BasicPrivateRoomPermissionsResponse>()->basicPrivateRoomPermissions(), noNudges);
    // And so does their effect.
    EXPECT_NE(errorOf<csp::SendNudgeResponse>(bob.get(),
                                              csp::SendNudgeRequest(nextId(), designId, FlatSet<qint64>{alice->userId()})),
              QString());
    // The global set denied CanCreatePublicRoom, so bob is refused here, just as the public room
    // set refused his nudge in "Design" above.
    EXPECT_NE(errorOf<csp::CreatePublicRoomResponse>(bob.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("R"))),
              QString());
}

// Runs a table of senders and targets against one layer. An accepted row is checked for its sync
// events, repeated to see that nothing happens, and then reset; a refused row only has to return
// an error.
TEST_F(PermissionsTest, RoomAndPersonalLayersAreEditedByTheRoomsModeratorOrAMemberAdministrator)
{
    // Must differ from a default RoomPermissions. The first request would otherwise change
    // nothing, and then no sync event would follow it.
    const RoomPermissions layer = roomLayer({{Key::CanShareScreen, State::Denied}});
    qint64 privateId = -1;
    {
        // A private room between bob and carol, used by the rows which show that even its own
        // members cannot set a room or personal layer there.
        bob->send(csp::CreatePrivateRoomRequest(nextId(), server.querySql("SELECT id FROM user WHERE name = 'carol'")
                                                             .first()
                                                             .first()
                                                             .toLongLong()));
        const auto created = bob->waitFor<csp::CreatePrivateRoomResponse>();
        ASSERT_TRUE(created && !created->error().hasError());
        privateId = created->createdRoomId();
        settle();
    }
    const qint64 bobId = bob->userId();
    const qint64 carolId = carol->userId();
    struct Case
    {
        const char *what;
        std::function<ProtocolClient *()> sender;
        qint64 room;
        // Also chooses the request: a negative value sends the one for the room's layer, a user id
        // the one for that user's layer in the room.
        qint64 personalOf; // -1: the room's own layer
        bool isDone;
    };
    // The administrator is refused in "Design" and accepted in "General", so his role alone is not
    // enough and he has to be a member. Carol is refused as a sender in "Design", and also as the
    // target of a personal layer there, because she does not belong to it.
    const Case cases[] = {
        {"moderator, own room", [&] { return alice.get(); }, designId, -1, true},
        {"moderator, member in own room", [&] { return alice.get(); }, designId, bobId, true},
        {"plain member", [&] { return bob.get(); }, designId, -1, false},
        {"plain member, own personal layer", [&] { return bob.get(); }, designId, bobId, false},
        {"member of another room", [&] { return carol.get(); }, designId, -1, false},
        {"administrator, not a member", [&] { return admin.get(); }, designId, -1, false},
        {"administrator, member", [&] { return admin.get(); }, generalId, -1, true},
        {"administrator, member's layer", [&] { return admin.get(); }, generalId, bobId, true},
        {"moderator, user who is no member", [&] { return alice.get(); }, designId, carolId, false},
        {"private room", [&] { return bob.get(); }, privateId, -1, false},
        {"private room, personal", [&] { return bob.get(); }, privateId, carolId, false},
        {"unknown room", [&] { return admin.get(); }, 987654, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProtocolClient *sender = c.sender();
        // Uses errorOf() so that the sync events of an accepted change are still queued for the
        // checks below.
        const QString error = c.personalOf < 0
            ? errorOf<csp::SetSpecificRoomPermissionsResponse>(
                  sender, csp::SetSpecificRoomPermissionsRequest(nextId(), c.room, layer))
            : errorOf<csp::SetPersonalRoomPermissionsResponse>(
                  sender, csp::SetPersonalRoomPermissionsRequest(nextId(), c.personalOf, c.room, layer));
        // One comparison covers both directions: an unexpected refusal prints its text, and an
        // unexpected success fails with an empty one.
        EXPECT_EQ(error.isEmpty(), c.isDone) << error.toStdString();
        // The room's members synchronise after a change, and nobody else.
        if (c.isDone) {
            EXPECT_TRUE(toldToSync(bob.get()));
            // Bob belongs to both rooms used by the accepted rows and must hear each time. Carol
            // is only in "General": for a row with designId she must stay silent, for one with
            // generalId she must be told.
            EXPECT_EQ(toldToSync(carol.get()), c.room == generalId);
        }
        // Clears the events of the first change for all clients, or bob's silence after the
        // repeated request could not be shown.
        settle();
        // A second identical request changes nothing and tells nobody.
        if (c.isDone) {
            const QString again = c.personalOf < 0
                ? errorOf<csp::SetSpecificRoomPermissionsResponse>(
                      sender, csp::SetSpecificRoomPermissionsRequest(nextId(), c.room, layer))
                : errorOf<csp::SetPersonalRoomPermissionsResponse>(
                      sender, csp::SetPersonalRoomPermissionsRequest(nextId(), c.personalOf, c.room, layer));
            // The repeated request still succeeds. Only the notification is left out, so a client
            // may send the same layer again without getting an error.
            EXPECT_EQ(again, QString());
            EXPECT_FALSE(toldToSync(bob.get()));
            // Back to the layer's default for the next case.
            if (c.personalOf < 0)
                expectDone<csp::SetSpecificRoomPermissionsResponse>(
                    sender, csp::SetSpecificRoomPermissionsRequest(nextId(), c.room, RoomPermissions()));
            else
                expectDone<csp::SetPersonalRoomPermissionsResponse>(
                    sender, csp::SetPersonalRoomPermissionsRequest(nextId(), c.personalOf, c.room, RoomPermissions()));
        }
    }
    // Personal global layers are the administrators' alone.
    const GlobalPermissions noDetails =
        globalLayer({{GlobalPermissionKey::CanSeeOtherUsersPropertiesPersonalDetails, State::Denied}});
    // Alice may set bob's personal layer in her room, yet not his global one.
    EXPECT_NE(errorOf<csp::SetPersonalGlobalPermissionsResponse>(
                  alice.get(), csp::SetPersonalGlobalPermissionsRequest(nextId(), bobId, noDetails)),
              QString());
    // The administrator is refused too when the id belongs to no user.
    EXPECT_NE(errorOf<csp::SetPersonalGlobalPermissionsResponse>(
                  admin.get(), csp::SetPersonalGlobalPermissionsRequest(nextId(), 987654, noDetails)),
              QString());
    settle();
    // Not expectDone(), since bob's sync event is checked right after this.
    EXPECT_EQ(errorOf<csp::SetPersonalGlobalPermissionsResponse>(
                  admin.get(), csp::SetPersonalGlobalPermissionsRequest(nextId(), bobId, noDetails)),
              QString());
    EXPECT_TRUE(toldToSync(bob.get()));
    // Read from the database and not through a client, to show that the personal global layer is
    // stored inside the user's serialised properties.
    const UserProperties properties = UserProperties::fromByteArray(
        server.querySql(QStringLiteral("SELECT properties FROM user WHERE id = %1").arg(bobId)).first().first().toByteArray());
    EXPECT_EQ(properties.personalGlobalPermissions(), noDetails);
}

// Posting in the main thread of "Design" with the layers of the basic public room level,
// the room and bob's personal level: bob is a plain member, alice its moderator.
TEST_F(PermissionsTest, EveryLayerDecidesAsTheClientsRulesDo)
{
    const qint64 bobId = bob->userId();
    const qint64 aliceId = alice->userId();
    // Each row gives the state of the same key in all three layers and whether bob may then post.
    // Alice's expected result is not listed, because it follows from the basic state alone.
    struct Case
    {
        const char *what;
        State::Value basic;
        State::Value room;
        State::Value personal;
        bool bobPosts;
    };
    // For a plain member a basic denial is final: basic Denied with personal Granted still
    // refuses. Below that the personal layer outranks the room: Granted, Denied, Granted lets bob
    // post, while Granted, Denied, Inherited does not. A room can only take away, so basic Denied
    // with room Granted refuses as well.
    const Case cases[] = {
        {"all inherited from a granted basic level", State::Granted, State::Inherited, State::Inherited, true},
        {"basic level denies", State::Denied, State::Inherited, State::Inherited, false},
        {"room denies", State::Granted, State::Denied, State::Inherited, false},
        {"personal denies", State::Granted, State::Inherited, State::Denied, false},
        {"personal grant over the room's denial", State::Granted, State::Denied, State::Granted, true},
        {"personal grant cannot beat the basic denial", State::Denied, State::Inherited, State::Granted, false},
        {"a room's grant counts as inherited", State::Denied, State::Granted, State::Inherited, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All three layers are written in each row, the inherited ones too, so nothing is carried
        // over from the row before and no reset is needed.
        setBasicPublic(roomLayer({{Key::CanSendTextMessagesInMainThread, c.basic}}));
        expectDone<csp::SetSpecificRoomPermissionsResponse>(
            alice.get(), csp::SetSpecificRoomPermissionsRequest(
                             nextId(), designId, roomLayer({{Key::CanSendTextMessagesInMainThread, c.room}})));
        // Alice's own personal layer denies too: a moderator is bound by the basic level alone.
        for (const qint64 userId : {bobId, aliceId})
            expectDone<csp::SetPersonalRoomPermissionsResponse>(
                alice.get(), csp::SetPersonalRoomPermissionsRequest(
                                 nextId(), userId, designId,
                                 roomLayer({{Key::CanSendTextMessagesInMainThread,
                                             userId == bobId ? c.personal : State::Denied}})));
        EXPECT_EQ(post(bob.get(), designId).isEmpty(), c.bobPosts);
        // In the row "personal denies" the basic state is Granted, so alice posts although her own
        // layer denies it. In "basic level denies" she is refused like bob.
        EXPECT_EQ(post(alice.get(), designId).isEmpty(), c.basic != State::Denied);
        // The administrator may everything where he is a member.
        EXPECT_EQ(post(admin.get(), generalId), QString());
        // post() leaves the events of the new messages queued, so they are cleared before the next
        // row.
        settle();
    }
}

// Denies one key at a time in one layer at a time and checks that the action it guards is refused,
// whichever of the three layers holds the denial.
TEST_F(PermissionsTest, RefusedRequestsStayRefusedWhicheverLayerDenies)
{
    // Must be posted before the first denial. Commenting, reacting, changing the type and deleting
    // all act on this one message.
    const qint64 bobsMessage = postedByBob(designId);
    const qint64 bobId = bob->userId();
    using Ask = std::function<QString()>;
    struct Action
    {
        const char *what;
        Key::Value key;
        // Sends a new request with its own id on each call and returns the error text, so the same
        // action can be asked repeatedly.
        Ask ask;
    };
    // Within the loop each action runs only while its key is denied. The deletion is therefore not
    // expected to succeed, and bob's message can serve all 33 rounds, 11 actions in 3 layers.
    const Action actions[] = {
        {"post", Key::CanSendTextMessagesInMainThread, [&] { return post(bob.get(), designId); }},
        {"post an issue", Key::CanCreateIssues, [&] { return post(bob.get(), designId, TextMessageType::Issue); }},
        {"post a meeting", Key::CanCreateMeetings,
         [&] { return post(bob.get(), designId, TextMessageType::Meeting); }},
        {"comment", Key::CanSendTextMessagesInDiscussion,
         [&] { return post(bob.get(), designId, TextMessageType::Regular, bobsMessage); }},
        {"react", Key::CanReactToTextMessagesWithEmojiInMainThread,
         [&] {
             return errorOf<csp::SetTextMessageUserReactionResponse>(
                 bob.get(), csp::SetTextMessageUserReactionRequest(nextId(), bobsMessage, QStringLiteral("+")));
         }},
        {"make an issue", Key::CanCreateIssues,
         [&] {
             // Guarded by the same key as posting an issue, so the denial cannot be got round by
             // posting a regular message and then changing its type.
             return errorOf<csp::SetTextMessageTypeResponse>(
                 bob.get(), csp::SetTextMessageTypeRequest(nextId(), bobsMessage, TextMessageType::Issue));
         }},
        {"nudge", Key::CanSendNudge,
         [&] {
             return errorOf<csp::SendNudgeResponse>(
                 bob.get(), csp::SendNudgeRequest(nextId(), designId, FlatSet<qint64>{alice->userId()}));
         }},
        {"listen on the intercom", Key::CanIntercomListen,
         [&] {
             // The room is passed in the first set here and in the second one in the next action,
             // which is denied through CanUseIntercom instead.
             return errorOf<csp::SetUserIntercomSummaryResponse>(
                 bob.get(), csp::SetUserIntercomSummaryRequest(nextId(), FlatSet<qint64>{designId}, {}, {}, {}));
         }},
        {"intercom at all", Key::CanUseIntercom,
         [&] {
             return errorOf<csp::SetUserIntercomSummaryResponse>(
                 bob.get(), csp::SetUserIntercomSummaryRequest(nextId(), {}, FlatSet<qint64>{designId}, {}, {}));
         }},
        {"share the screen", Key::CanShareScreen,
         [&] {
             return errorOf<csp::SendScreenVideoFrameResponse>(
                 bob.get(), csp::SendScreenVideoFrameRequest(nextId(), designId, QByteArray("frame")));
         }},
        {"delete own message", Key::CanEditOrDeleteOwnTextMessagesInMainThread,
         [&] {
             return errorOf<csp::DeleteTextMessageResponse>(bob.get(),
                                                            csp::DeleteTextMessageRequest(nextId(), bobsMessage));
         }},
    };
    // The number printed in the trace is the position in this list: 0 for basic, 1 for room, 2 for
    // personal.
    enum class Layer { Basic, Room, Personal };
    for (const Layer layer : {Layer::Basic, Layer::Room, Layer::Personal}) {
        for (const Action &action : actions) {
            SCOPED_TRACE(::testing::Message() << action.what << " denied in layer " << int(layer));
            // Only the key of this action is denied, so the refusal is tied to that key and not to
            // a layer that denies everything.
            const RoomPermissions denied = roomLayer({{action.key, State::Denied}});
            if (layer == Layer::Basic)
                setBasicPublic(denied);
            else if (layer == Layer::Room)
                expectDone<csp::SetSpecificRoomPermissionsResponse>(
                    alice.get(), csp::SetSpecificRoomPermissionsRequest(nextId(), designId, denied));
            else
                expectDone<csp::SetPersonalRoomPermissionsResponse>(
                    alice.get(), csp::SetPersonalRoomPermissionsRequest(nextId(), bobId, designId, denied));
            // Any error text will do, since the test is about the refusal and not its wording.
            EXPECT_NE(action.ask(), QString());
            settle();
            // And so for every request that came meanwhile: nothing was stored.
            EXPECT_NE(action.ask(), QString());
            settle();
            // All three layers are put back, whichever was changed. Repeating a default is
            // accepted without an error, so no case distinction is needed. The basic level goes
            // back to all granted, as it was at the start, and the other two to their default.
            setBasicPublic(RoomPermissions::allGranted());
            expectDone<csp::SetSpecificRoomPermissionsResponse>(
                alice.get(), csp::SetSpecificRoomPermissionsRequest(nextId(), designId, RoomPermissions()));
            expectDone<csp::SetPersonalRoomPermissionsResponse>(
                alice.get(), csp::SetPersonalRoomPermissionsRequest(nextId(), bobId, designId, RoomPermissions()));
        }
    }
    // The message has been through six refused deletions, two in each layer, and must still be
    // there exactly once.
    const auto rows = server.querySql(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE id = %1").arg(bobsMessage));
    EXPECT_EQ(rows.first().first().toInt(), 1);
    // With everything granted again, bob acts as before.
    EXPECT_EQ(post(bob.get(), designId), QString());
}

// Shows both directions: a public denial leaves the private room alone, and a private denial then
// stops both of its members.
TEST_F(PermissionsTest, PrivateRoomsFollowTheirBasicLevelAlone)
{
    bob->send(csp::CreatePrivateRoomRequest(nextId(), carol->userId()));
    const auto created = bob->waitFor<csp::CreatePrivateRoomResponse>();
    ASSERT_TRUE(created && !created->error().hasError());
    settle();
    const qint64 privateId = created->createdRoomId();
    // The public level does not reach private rooms.
    setBasicPublic(roomLayer({{Key::CanSendTextMessagesInMainThread, State::Denied}}));
    // The public denial is in force at this point and would stop bob in "Design", yet he can post
    // here.
    EXPECT_EQ(post(bob.get(), privateId), QString());
    expectDone<csp::SetBasicPrivateRoomPermissionsResponse>(
        admin.get(), csp::SetBasicPrivateRoomPermissionsRequest(
                         nextId(), roomLayer({{Key::CanSendTextMessagesInMainThread, State::Denied}})));
    // Bob created the room and carol was invited, and the private level binds them both alike.
    EXPECT_NE(post(bob.get(), privateId), QString());
    EXPECT_NE(post(carol.get(), privateId), QString());
}

// Denies four global keys to bob alone and compares him with users who lack that layer, then moves
// one of the denials to the basic level.
TEST_F(PermissionsTest, GlobalLayersGateRoomsPasswordsAndPersonalDetails)
{
    const qint64 bobId = bob->userId();
    const qint64 carolId = carol->userId();
    UserProperties carolsProfile;
    carolsProfile.setFirstName(QStringLiteral("Caroline"));
    expectDone<csp::SetUserProfileFieldsResponse>(carol.get(),
                                                  csp::SetUserProfileFieldsRequest(nextId(), carolId, carolsProfile));

    // Asks for carol and the viewer together, so one answer can show both how others look to the
    // viewer and how the viewer looks to himself. Without a response it returns an empty set.
    const auto carolSeenBy = [&](ProtocolClient *viewer) {
        viewer->send(csp::UsersByUserIdsRequest(nextId(), FlatSet<qint64>{carolId, viewer->userId()}));
        const auto response = viewer->waitFor<csp::UsersByUserIdsResponse>();
        EXPECT_TRUE(response);
        return response ? response->users() : UserSet();
    };
    // Taken before any denial, so the empty first name seen later can only be put down to the new
    // layer.
    EXPECT_EQ(carolSeenBy(bob.get()).findByUserId(carolId).properties().firstName(), QStringLiteral("Caroline"));

    expectDone<csp::SetPersonalGlobalPermissionsResponse>(
        admin.get(), csp::SetPersonalGlobalPermissionsRequest(
                         nextId(), bobId,
                         globalLayer({{GlobalPermissionKey::CanSeeOtherUsersPropertiesPersonalDetails, State::Denied},
                                      {GlobalPermissionKey::CanCreatePublicRoom, State::Denied},
                                      {GlobalPermissionKey::CanCreatePrivateRoom, State::Denied},
                                      {GlobalPermissionKey::CanChangePassword, State::Denied}})));
    // Bob gets carol without her details, and himself whole; alice still sees them.
    const UserSet seenByBob = carolSeenBy(bob.get());
    // Only the personal details are blanked. Carol remains in the answer with her user name, so
    // bob's client can still show who she is.
    EXPECT_EQ(seenByBob.findByUserId(carolId).properties().firstName(), QString());
    EXPECT_EQ(seenByBob.findByUserId(carolId).userName(), QStringLiteral("carol"));
    // The layer works on the viewer and not on the person viewed: carol's details are untouched
    // for herself and for alice, who carries no such denial.
    EXPECT_EQ(carolSeenBy(carol.get()).findByUserId(carolId).properties().firstName(), QStringLiteral("Caroline"));
    EXPECT_EQ(carolSeenBy(alice.get()).findByUserId(carolId).properties().firstName(), QStringLiteral("Caroline"));

    EXPECT_NE(errorOf<csp::CreatePublicRoomResponse>(bob.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("Bob's"))),
              QString());
    EXPECT_NE(errorOf<csp::CreatePrivateRoomResponse>(bob.get(), csp::CreatePrivateRoomRequest(nextId(), carolId)),
              QString());
    // The fixture's own password is passed as the current one, so that the refusal comes from the
    // denied key and not from a wrong password.
    EXPECT_NE(errorOf<csp::SetUserPasswordResponse>(
                  bob.get(), csp::SetUserPasswordRequest(nextId(), bobId, server.password(), QStringLiteral("n3w-one"))),
              QString());
    // The same kind of request that bob was just refused succeeds for alice, so the denial is his
    // alone.
    EXPECT_EQ(errorOf<csp::CreatePublicRoomResponse>(alice.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("Alice's"))),
              QString());

    // A basic denial reaches everybody but the administrators; a personal grant restores it.
    expectDone<csp::SetBasicGlobalPermissionsResponse>(
        admin.get(), csp::SetBasicGlobalPermissionsRequest(
                         nextId(), globalLayer({{GlobalPermissionKey::CanCreatePublicRoom, State::Denied}})));
    // Alice could create a room a moment ago, so it is the basic denial that stops her now. The
    // room names in this test all differ, which rules out a clash of names as the cause.
    EXPECT_NE(errorOf<csp::CreatePublicRoomResponse>(alice.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("Two"))),
              QString());
    // The basic denial is in force for this request too, and the administrator passes
    // nevertheless.
    EXPECT_EQ(errorOf<csp::CreatePublicRoomResponse>(admin.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("Admin's"))),
              QString());
    // Global layers differ here from room layers, where a personal grant cannot lift a basic
    // denial. The basic level is left denied, so the success below rests on this grant.
    expectDone<csp::SetPersonalGlobalPermissionsResponse>(
        admin.get(), csp::SetPersonalGlobalPermissionsRequest(
                         nextId(), alice->userId(),
                         globalLayer({{GlobalPermissionKey::CanCreatePublicRoom, State::Granted}})));
    EXPECT_EQ(errorOf<csp::CreatePublicRoomResponse>(alice.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("Three"))),
              QString());
}

} // namespace
