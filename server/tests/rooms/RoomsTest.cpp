/*
 * Checks how the server handles group chats and private rooms: who may create, change, join,
 * leave, clone, clear and delete them, and what is stored as a result. The requests go out from
 * four logged-in sessions with different standing in the room "Design", and most pass through
 * expectAgreed() or expectRefused(), which wait for the response type belonging to the request.
 * The tests then read the database directly, and toldToSync() shows which sessions were notified.
 * These notices add up over a test, so settle() separates the setup from the step whose notices
 * are checked.
 */
#include "DataSyncRequiredEvent.h"
#include "RoomProperties.h"
#include "ServerErrorEvent.h"
#include "UserToRoomRelationProperties.h"
#include "core/Request.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "core/Response.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/ClonePublicRoomResponse.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "testkit/DemoSessionsFixture.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;

namespace {

// A day in milliseconds. The 64-bit type matters: 200 * Day is 17280000000, far beyond a 32-bit
// int.
constexpr qint64 Day = 86'400'000;
// Used both as a user id and as a room id that the demo data does not contain.
constexpr qint64 UnknownId = 987654321;

// Administrator, moderator ("alice" moderates "Design"), plain member ("bob") and an
// outsider of "Design" ("carol"), each with a session of the in-process server.
class RoomsTest : public testkit::DemoSessionsFixture
{
protected:
    RoomsTest()
        : DemoSessionsFixture({QStringLiteral("admin"), QStringLiteral("alice"), QStringLiteral("bob"),
                               QStringLiteral("carol")})
    {
    }

    // Sorted by user id, so an expected list has to name the users in ascending order of their
    // ids: admin, alice, bob, carol.
    QList<qint64> members(qint64 room)
    {
        QList<qint64> ids;
        for (const QVariantList &row :
             server.querySql(QStringLiteral("SELECT user_id FROM membership WHERE room_id = %1 ORDER BY user_id").arg(room)))
            ids.append(row.first().toLongLong());
        return ids;
    }

    // False for someone who is not in the room as well, since a missing row gives a null value and
    // toInt() turns that into 0. Where the difference matters, check members() too.
    bool isModerator(qint64 userId, qint64 room)
    {
        return queryValue(QStringLiteral("SELECT is_moderator FROM membership WHERE user_id = %1 AND room_id = %2")
                              .arg(userId)
                              .arg(room))
                   .toInt()
            == 1;
    }

    // Decodes the column as it is stored, so a test sees what a change left in the database and
    // not what the response claimed.
    RoomProperties roomProperties(qint64 room)
    {
        return RoomProperties::fromByteArray(
            queryValue(QStringLiteral("SELECT properties FROM room WHERE id = %1").arg(room)).toByteArray());
    }

    // These settings belong to one user in one room, unlike those of roomProperties(), which hold
    // for all members.
    UserToRoomRelationProperties relation(qint64 userId, qint64 room)
    {
        return UserToRoomRelationProperties::fromByteArray(
            queryValue(QStringLiteral("SELECT properties FROM membership WHERE user_id = %1 AND room_id = %2")
                           .arg(userId)
                           .arg(room))
                .toByteArray());
    }

    // Response has to be named by the caller and must be the type that answers the request, as it
    // cannot be deduced from the arguments. ASSERT_TRUE needs the void return type and ends this
    // helper before a missing response is read.
    template<typename Response>
    void expectAgreed(ProtocolClient *client, const csp::Request &request)
    {
        const auto response = ask<Response>(client, request);
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->error().hasError()) << response->error().errorText().toStdString();
    }

    // Only an answer of the request's own type counts, with an error and a text to show the user.
    // A closed connection or no answer is a failure, not a refusal.
    template<typename Response>
    void expectRefused(ProtocolClient *client, const csp::Request &request)
    {
        const auto response = ask<Response>(client, request);
        ASSERT_TRUE(response);
        // Prints the request, since some tests send long runs of refusals from the same few
        // sessions.
        EXPECT_TRUE(response->error().hasError()) << request.toString().toStdString();
        EXPECT_FALSE(response->error().errorText().isEmpty());
    }

    // A parentId of 0 makes a top-level message; any other value makes a comment on that message.
    // Returns -1 if no response came, after recording the failure.
    qint64 createMessage(ProtocolClient *client, qint64 room, qint64 parentId, const QString &text)
    {
        client->send(csp::CreateTextMessageRequest(nextId(), room, parentId, TextMessageType::Regular,
                                                   TextMarkupType::TextPlain, text, QByteArray()));
        const auto response = client->waitFor<csp::CreateTextMessageResponse>();
        EXPECT_TRUE(response && !response->error().hasError());
        return response ? response->createdTextMessageId() : -1;
    }

    // An attachment of the message with a stand-in for its stored file; the file's path.
    QString attach(ProtocolClient *client, qint64 room, qint64 messageId)
    {
        // The announced size, 4, matches the four bytes of "data" written below.
        client->send(csp::CreateAttachmentRequest(nextId(), room, messageId, QStringLiteral("a.txt"), 4));
        const auto response = client->waitFor<csp::CreateAttachmentResponse>();
        EXPECT_TRUE(response && !response->attachment().isNull());
        if (!response)
            return QString();
        // The request only registers the attachment. The test puts the file itself where the
        // server looks for it, under the attachment's id, so that a later deletion has something
        // to remove from the disk.
        QDir(server.dataFolder()).mkpath(QStringLiteral("attachments"));
        const QString path = QDir(server.dataFolder())
                                 .filePath(QStringLiteral("attachments/%1").arg(response->attachment().attachmentId()));
        // Closed when it goes out of scope, so the content is on disk by the time the caller uses
        // the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("data") == 4);
        return path;
    }

};

TEST_F(RoomsTest, CreatedGroupChatHasItsCreatorAsModeratorAndAStoredTrimmedName)
{
    // Blanks at both ends are cut, but the markup characters and the entity stay as typed: the
    // name is stored as plain text, neither escaped nor decoded.
    const auto response = ask<csp::CreatePublicRoomResponse>(bob.get(),
                                                             csp::CreatePublicRoomRequest(nextId(), QStringLiteral("  Lunch <b>&amp;  ")));
    ASSERT_TRUE(response);
    ASSERT_FALSE(response->error().hasError());
    const qint64 room = response->createdRoomId();
    EXPECT_EQ(queryValue(QStringLiteral("SELECT name FROM room WHERE id = %1").arg(room)).toString(),
              QStringLiteral("Lunch <b>&amp;"));
    // Room type 1 is a group chat; private rooms are stored as 0.
    EXPECT_EQ(queryValue(QStringLiteral("SELECT room_type FROM room WHERE id = %1").arg(room)).toInt(), 1);
    EXPECT_EQ(members(room), QList<qint64>{bob->userId()});
    EXPECT_TRUE(isModerator(bob->userId(), room));
    EXPECT_TRUE(toldToSync(bob.get()));
    // Alice is not in the new room, so nothing has changed for her.
    EXPECT_FALSE(toldToSync(alice.get()));
}

TEST_F(RoomsTest, NamesOverTheLimitsAreRefusedAndNeverStored)
{
    // The demo's own rooms are counted first, so the total at the end depends only on what the
    // test adds.
    const qint64 roomsBefore = queryValue(QStringLiteral("SELECT COUNT(*) FROM room")).toLongLong();
    const QString longest(256, QLatin1Char('n'));
    struct Case
    {
        const char *what;
        QString name;
        bool isAgreed;
    };
    // The last row sends 260 characters, 2 + 256 + 2, and is accepted: the limit applies to the
    // name after trimming. "blanks" is refused for the same reason, as nothing is left of it.
    const Case cases[] = {
        {"empty", QString(), false},
        {"blanks", QStringLiteral(" \t "), false},
        {"257 characters", longest + QLatin1Char('x'), false},
        {"256 characters", longest, true},
        {"256 characters with blanks around", QStringLiteral("  ") + longest + QStringLiteral("  "), true},
    };
    int created = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Creating and cloning both take a name for a new room, so each row goes through both, and
        // through a rename of Design below.
        for (const bool isClone : {false, true}) {
            if (isClone) {
                const auto r = ask<csp::ClonePublicRoomResponse>(alice.get(), csp::ClonePublicRoomRequest(nextId(), designId, c.name));
                ASSERT_TRUE(r);
                EXPECT_EQ(r->error().hasError(), !c.isAgreed);
                // A refused request must not hand out a room id either.
                EXPECT_EQ(r->createdRoomId() > 0, c.isAgreed);
            } else {
                const auto r = ask<csp::CreatePublicRoomResponse>(alice.get(), csp::CreatePublicRoomRequest(nextId(), c.name));
                ASSERT_TRUE(r);
                EXPECT_EQ(r->error().hasError(), !c.isAgreed);
                EXPECT_EQ(r->createdRoomId() > 0, c.isAgreed);
            }
            // Two rows are agreed and each makes two rooms, so this ends at 4. The renames add
            // none.
            created += c.isAgreed ? 1 : 0;
        }
        const auto renamed = ask<csp::RenamePublicRoomResponse>(alice.get(), csp::RenamePublicRoomRequest(nextId(), designId, c.name));
        ASSERT_TRUE(renamed);
        EXPECT_EQ(renamed->error().hasError(), !c.isAgreed);
    }
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM room")).toLongLong(), roomsBefore + created);
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM room WHERE length(name) > 256")).toLongLong(), 0);
    // Both agreed renames leave the 256 characters without blanks, and the refused ones before
    // them have left no trace.
    EXPECT_EQ(queryValue(QStringLiteral("SELECT name FROM room WHERE id = %1").arg(designId)).toString(), longest);
}

// A private room is identified by its two members: asking again, from either side, finds the
// existing one instead of making a second.
TEST_F(RoomsTest, TwoUsersShareOnePrivateRoom)
{
    const auto first = ask<csp::CreatePrivateRoomResponse>(alice.get(), csp::CreatePrivateRoomRequest(nextId(), carol->userId()));
    ASSERT_TRUE(first && !first->error().hasError());
    const qint64 room = first->createdRoomId();
    EXPECT_EQ(queryValue(QStringLiteral("SELECT room_type FROM room WHERE id = %1").arg(room)).toInt(), 0);
    // The extra parentheses are for the preprocessor, which would otherwise take the comma inside
    // the braces as a separator of macro arguments.
    EXPECT_EQ(members(room), (QList<qint64>{alice->userId(), carol->userId()}));
    // Private rooms have no moderator, not even the user who opened them.
    EXPECT_FALSE(isModerator(alice->userId(), room));
    EXPECT_TRUE(toldToSync(alice.get()));
    EXPECT_TRUE(toldToSync(carol.get()));
    EXPECT_FALSE(toldToSync(bob.get()));

    // Again, from either side: the same room, nothing new.
    for (ProtocolClient *client : {alice.get(), carol.get()}) {
        // Each side names the other one, so the second round comes from the user who did not
        // create the room.
        const qint64 other = client == alice.get() ? carol->userId() : alice->userId();
        const auto again = ask<csp::CreatePrivateRoomResponse>(client, csp::CreatePrivateRoomRequest(nextId(), other));
        ASSERT_TRUE(again);
        EXPECT_FALSE(again->error().hasError());
        EXPECT_EQ(again->createdRoomId(), room);
    }
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM room WHERE room_type = 0")).toLongLong(), 1);

    // Nobody else and no unknown user.
    expectRefused<csp::CreatePrivateRoomResponse>(alice.get(), csp::CreatePrivateRoomRequest(nextId(), alice->userId()));
    expectRefused<csp::CreatePrivateRoomResponse>(alice.get(), csp::CreatePrivateRoomRequest(nextId(), UnknownId));
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM room WHERE room_type = 0")).toLongLong(), 1);
}

// Sends each managing request from four sessions, two that must be refused and two that must be
// agreed to. The values are chosen to leave Design usable for the rows that follow.
TEST_F(RoomsTest, ManagingAGroupChatNeedsItsModeratorOrAnAdministrator)
{
    const QString designName = QStringLiteral("Design");
    struct Case
    {
        const char *what;
        // The flag says whether agreement is expected. The calls sit in lambdas because each row
        // needs its own request and response types, which the helpers take as template arguments
        // at compile time.
        std::function<void(ProtocolClient *, bool)> request;
    };
    const Case cases[] = {
        {"rename",
         [&](ProtocolClient *c, bool ok) {
             // Renames the room to the name it already has, so that the rows after it find it
             // unchanged.
             const csp::RenamePublicRoomRequest r(nextId(), designId, designName);
             ok ? expectAgreed<csp::RenamePublicRoomResponse>(c, r) : expectRefused<csp::RenamePublicRoomResponse>(c, r);
         }},
        {"clone",
         [&](ProtocolClient *c, bool ok) {
             const csp::ClonePublicRoomRequest r(nextId(), designId, QStringLiteral("Copy"));
             ok ? expectAgreed<csp::ClonePublicRoomResponse>(c, r) : expectRefused<csp::ClonePublicRoomResponse>(c, r);
         }},
        {"clear history",
         [&](ProtocolClient *c, bool ok) {
             // Only messages older than 1000 days would go. The demo has none, so the permission
             // is tested without losing any history.
             const csp::ClearChatHistoryRequest r(nextId(), designId, 1000 * Day);
             ok ? expectAgreed<csp::ClearChatHistoryResponse>(c, r) : expectRefused<csp::ClearChatHistoryResponse>(c, r);
         }},
        {"auto-add setting",
         [&](ProtocolClient *c, bool ok) {
             const csp::SetAutoAddNewUsersToRoomRequest r(nextId(), designId, false);
             ok ? expectAgreed<csp::SetAutoAddNewUsersToRoomResponse>(c, r)
                : expectRefused<csp::SetAutoAddNewUsersToRoomResponse>(c, r);
         }},
        {"self-add setting",
         [&](ProtocolClient *c, bool ok) {
             const csp::SetCanUsersSelfAddToRoomRequest r(nextId(), designId, false);
             ok ? expectAgreed<csp::SetCanUsersSelfAddToRoomResponse>(c, r)
                : expectRefused<csp::SetCanUsersSelfAddToRoomResponse>(c, r);
         }},
        {"self-removal setting",
         [&](ProtocolClient *c, bool ok) {
             const csp::SetCanUsersSelfRemoveFromRoomRequest r(nextId(), designId, true);
             ok ? expectAgreed<csp::SetCanUsersSelfRemoveFromRoomResponse>(c, r)
                : expectRefused<csp::SetCanUsersSelfRemoveFromRoomResponse>(c, r);
         }},
        {"moderator on",
         [&](ProtocolClient *c, bool ok) {
             // Alice has this role already, so an agreed request changes nothing and she can still
             // act as moderator afterwards.
             const csp::SetPublicRoomModeratorRequest r(nextId(), designId, alice->userId(), true);
             ok ? expectAgreed<csp::SetPublicRoomModeratorResponse>(c, r)
                : expectRefused<csp::SetPublicRoomModeratorResponse>(c, r);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.request(bob.get(), false);   // a plain member
        c.request(carol.get(), false); // not in the room
        c.request(alice.get(), true);  // its moderator
        c.request(admin.get(), true);  // an administrator outside the room
    }
    // One copy from alice and one from the administrator; the two refused senders left none.
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM room WHERE name = 'Copy'")).toLongLong(), 2);
    // None of the 28 requests, seven from each of four sessions, may have moved anyone in or out.
    // The administrator manages the room without becoming a member.
    EXPECT_EQ(members(designId), (QList<qint64>{alice->userId(), bob->userId()}));
}

TEST_F(RoomsTest, RenameAndSettingsReachTheMembersAsANewerRoom)
{
    const qint64 before = queryValue(QStringLiteral("SELECT last_modified_utc_ms FROM room WHERE id = %1").arg(designId)).toLongLong();
    expectAgreed<csp::RenamePublicRoomResponse>(alice.get(), csp::RenamePublicRoomRequest(nextId(), designId, QStringLiteral("Studio")));
    const qint64 renamed = queryValue(QStringLiteral("SELECT last_modified_utc_ms FROM room WHERE id = %1").arg(designId)).toLongLong();
    // The time of the last change has to grow strictly: an equal value could not mark the room as
    // newer than the state a client already has.
    EXPECT_GT(renamed, before);
    EXPECT_EQ(queryValue(QStringLiteral("SELECT name FROM room WHERE id = %1").arg(designId)).toString(), QStringLiteral("Studio"));
    EXPECT_TRUE(toldToSync(alice.get()));
    EXPECT_TRUE(toldToSync(bob.get()));
    EXPECT_FALSE(toldToSync(carol.get()));

    // Each setting changes its own flag only.
    expectAgreed<csp::SetAutoAddNewUsersToRoomResponse>(alice.get(), csp::SetAutoAddNewUsersToRoomRequest(nextId(), designId, true));
    expectAgreed<csp::SetCanUsersSelfAddToRoomResponse>(alice.get(), csp::SetCanUsersSelfAddToRoomRequest(nextId(), designId, true));
    expectAgreed<csp::SetCanUsersSelfRemoveFromRoomResponse>(alice.get(), csp::SetCanUsersSelfRemoveFromRoomRequest(nextId(), designId, false));
    // Read after all three changes, so a setter that reset the other two flags while writing its
    // own would show up here.
    RoomProperties properties = roomProperties(designId);
    EXPECT_TRUE(properties.autoAddNewUsersToThisRoom());
    EXPECT_TRUE(properties.canUserSelfAddToThisRoom());
    EXPECT_FALSE(properties.canUserSelfRemoveFromThisRoom());
    // Takes back one flag of the two switched on; the other has to stay on.
    expectAgreed<csp::SetAutoAddNewUsersToRoomResponse>(alice.get(), csp::SetAutoAddNewUsersToRoomRequest(nextId(), designId, false));
    properties = roomProperties(designId);
    EXPECT_FALSE(properties.autoAddNewUsersToThisRoom());
    EXPECT_TRUE(properties.canUserSelfAddToThisRoom());
    EXPECT_GT(queryValue(QStringLiteral("SELECT last_modified_utc_ms FROM room WHERE id = %1").arg(designId)).toLongLong(), renamed);
    EXPECT_TRUE(toldToSync(bob.get()));
}

TEST_F(RoomsTest, PrivateRoomsAreNoGroupChatsButTheirMembersMayDeleteThem)
{
    const auto created = ask<csp::CreatePrivateRoomResponse>(alice.get(), csp::CreatePrivateRoomRequest(nextId(), bob->userId()));
    ASSERT_TRUE(created);
    const qint64 room = created->createdRoomId();
    // Alice is a member of this room, so it is the kind of room that gets her refused, not a
    // missing membership.
    expectRefused<csp::RenamePublicRoomResponse>(alice.get(), csp::RenamePublicRoomRequest(nextId(), room, QStringLiteral("x")));
    expectRefused<csp::SetPublicRoomModeratorResponse>(alice.get(), csp::SetPublicRoomModeratorRequest(nextId(), room, bob->userId(), true));
    expectRefused<csp::AddUserToPublicRoomResponse>(alice.get(), csp::AddUserToPublicRoomRequest(nextId(), carol->userId(), room));
    // Carol cannot let herself in, nor, below, delete a room she is not in.
    expectRefused<csp::AddUserToPublicRoomResponse>(carol.get(), csp::AddUserToPublicRoomRequest(nextId(), carol->userId(), room));
    expectRefused<csp::DeleteRoomResponse>(carol.get(), csp::DeleteRoomRequest(nextId(), room));
    // Placed before the deletion, so that the notice alice gets below belongs to it and not to the
    // creation of the room.
    settle();
    // Bob did not open the room, but either member may delete it.
    expectAgreed<csp::DeleteRoomResponse>(bob.get(), csp::DeleteRoomRequest(nextId(), room));
    EXPECT_TRUE(queryValue(QStringLiteral("SELECT id FROM room WHERE id = %1").arg(room)).isNull());
    EXPECT_TRUE(toldToSync(alice.get()));
}

TEST_F(RoomsTest, DeletedRoomTakesItsMembershipsAndMessagesAndItsIdIsNotGivenAgain)
{
    // The inner call runs first: bob writes a message, then attaches a file to it. So the room has
    // a row in each of the four tables checked below.
    const QString file = attach(bob.get(), designId, createMessage(bob.get(), designId, 0, QStringLiteral("bye")));
    settle();
    // Membership is not enough for a group chat, unlike for a private room; bob is refused and
    // alice, its moderator, is not.
    expectRefused<csp::DeleteRoomResponse>(bob.get(), csp::DeleteRoomRequest(nextId(), designId));
    expectAgreed<csp::DeleteRoomResponse>(alice.get(), csp::DeleteRoomRequest(nextId(), designId));
    EXPECT_FALSE(QFile::exists(file));
    // Each string holds a table and its column, so the loop can build, for instance, "SELECT
    // COUNT(*) FROM membership WHERE room_id = 2".
    for (const char *table : {"room WHERE id", "membership WHERE room_id", "text_message WHERE room_id",
                              "attachment WHERE room_id"})
        EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM %1 = %2").arg(QLatin1String(table)).arg(designId)).toLongLong(), 0)
            << table;
    // The members have to be told although their memberships are deleted with the room, so the
    // server must know them from before the deletion.
    EXPECT_TRUE(toldToSync(alice.get()));
    EXPECT_TRUE(toldToSync(bob.get()));
    EXPECT_FALSE(toldToSync(carol.get()));
    // The old members are no members any more.
    bob->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                            QStringLiteral("anyone?"), QByteArray()));
    const auto refused = bob->waitFor<csp::CreateTextMessageResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());

    // Deletes the newest remaining room and creates another. With ids taken as the highest plus
    // one, deleting room 3 of 1, 2 and 3 would give 3 again; the new id has to be greater.
    const qint64 highest = queryValue(QStringLiteral("SELECT MAX(id) FROM room")).toLongLong();
    expectAgreed<csp::DeleteRoomResponse>(admin.get(), csp::DeleteRoomRequest(nextId(), highest));
    const auto created = ask<csp::CreatePublicRoomResponse>(alice.get(), csp::CreatePublicRoomRequest(nextId(), QStringLiteral("New")));
    ASSERT_TRUE(created);
    EXPECT_GT(created->createdRoomId(), highest);
}

TEST_F(RoomsTest, CloneCopiesMembersRolesAndSettingsButNoMessages)
{
    // Switches on a setting that is off by default, so that a clone with mere default settings
    // would be noticed.
    expectAgreed<csp::SetCanUsersSelfAddToRoomResponse>(alice.get(), csp::SetCanUsersSelfAddToRoomRequest(nextId(), designId, true));
    settle();
    // The administrator is not in Design, but joins the clone as its creator and moderates it next
    // to alice, who keeps her role.
    const auto cloned = ask<csp::ClonePublicRoomResponse>(admin.get(), csp::ClonePublicRoomRequest(nextId(), designId, QStringLiteral(" Design 2 ")));
    ASSERT_TRUE(cloned && !cloned->error().hasError());
    const qint64 room = cloned->createdRoomId();
    EXPECT_EQ(queryValue(QStringLiteral("SELECT name FROM room WHERE id = %1").arg(room)).toString(), QStringLiteral("Design 2"));
    EXPECT_EQ(members(room), (QList<qint64>{admin->userId(), alice->userId(), bob->userId()}));
    EXPECT_TRUE(isModerator(admin->userId(), room));
    EXPECT_TRUE(isModerator(alice->userId(), room));
    EXPECT_FALSE(isModerator(bob->userId(), room));
    EXPECT_TRUE(roomProperties(room).canUserSelfAddToThisRoom());
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE room_id = %1").arg(room)).toLongLong(), 0);
    for (ProtocolClient *client : {admin.get(), alice.get(), bob.get()})
        EXPECT_TRUE(toldToSync(client));
    EXPECT_FALSE(toldToSync(carol.get()));
}

TEST_F(RoomsTest, ClearingByAgeRemovesOlderTopLevelMessagesWithTheirCommentsOnTheServersClock)
{
    // One message 200 days old with a comment made today, one 10 days old; all else in
    // the room is from the demo's start, now. The wall clock is set, so no connection
    // counts as idle for the days it skips.
    server.clock().jump(-200 * Day);
    // Written while the clock stands 200 days back.
    const qint64 old = createMessage(alice.get(), designId, 0, QStringLiteral("old"));
    // From 200 days back to 10 days back; the jump after it returns to the present, as -200 + 190
    // + 10 = 0.
    server.clock().jump(190 * Day);
    const qint64 recent = createMessage(alice.get(), designId, 0, QStringLiteral("recent"));
    server.clock().jump(10 * Day);
    // New itself, but a comment on the old message, so it has to disappear together with that one.
    const qint64 comment = createMessage(bob.get(), designId, old, QStringLiteral("comment on old"));
    const QString oldFile = attach(alice.get(), designId, old);
    const QString commentFile = attach(bob.get(), designId, comment);
    const QString recentFile = attach(alice.get(), designId, recent);
    // Counted with the three new messages included, so the expected result below is exactly two
    // less.
    const qint64 before = queryValue(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE room_id = %1").arg(designId)).toLongLong();
    settle();

    // With a limit of 180 days, the message of 200 days goes and the one of 10 days stays. The
    // comment goes because of its parent, not its own age.
    expectAgreed<csp::ClearChatHistoryResponse>(alice.get(), csp::ClearChatHistoryRequest(nextId(), designId, 180 * Day));
    const auto exists = [&](qint64 id) {
        return !queryValue(QStringLiteral("SELECT id FROM text_message WHERE id = %1").arg(id)).isNull();
    };
    EXPECT_FALSE(exists(old));
    EXPECT_FALSE(exists(comment));
    EXPECT_TRUE(exists(recent));
    EXPECT_FALSE(QFile::exists(oldFile));
    EXPECT_FALSE(QFile::exists(commentFile));
    EXPECT_TRUE(QFile::exists(recentFile));
    // The attachment of the recent message is the one left; the rows of the other two went along
    // with their files.
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM attachment WHERE room_id = %1").arg(designId)).toLongLong(), 1);
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE room_id = %1").arg(designId)).toLongLong(), before - 2);
    EXPECT_TRUE(toldToSync(bob.get()));

    // Nothing older than that left: answered, nobody disturbed.
    expectAgreed<csp::ClearChatHistoryResponse>(alice.get(), csp::ClearChatHistoryRequest(nextId(), designId, 180 * Day));
    // The earlier toldToSync(bob.get()) has used up the notice of the first clearing, so a new one
    // could only come from this second request.
    EXPECT_FALSE(toldToSync(bob.get()));

    // An explicit range, then everything (age 0).
    expectAgreed<csp::ClearChatHistoryResponse>(
        alice.get(), csp::ClearChatHistoryRequest(nextId(), designId, TimeRange(server.clock().nowUtcInMillis() - 11 * Day,
                                                                                 server.clock().nowUtcInMillis() - 9 * Day)));
    // The range is given in points of time, not ages: from 11 to 9 days before now, which encloses
    // the message written 10 days ago.
    EXPECT_FALSE(exists(recent));
    expectAgreed<csp::ClearChatHistoryResponse>(alice.get(), csp::ClearChatHistoryRequest(nextId(), designId, 0));
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE room_id = %1").arg(designId)).toLongLong(), 0);
    // Clearing Design completely must not reach into another room.
    EXPECT_GT(queryValue(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE room_id = %1").arg(generalId)).toLongLong(), 0);
}

// Joining and leaving on one's own are two separate settings of a room with opposite defaults.
// Neither one limits what its moderator may do with other members.
TEST_F(RoomsTest, UsersJoinAndLeaveByThemselvesOnlyWhereTheRoomAllows)
{
    // Not allowed by default; the refusal says why, and nothing is stored.
    expectRefused<csp::AddUserToPublicRoomResponse>(carol.get(), csp::AddUserToPublicRoomRequest(nextId(), carol->userId(), designId));
    EXPECT_EQ(members(designId), (QList<qint64>{alice->userId(), bob->userId()}));
    expectAgreed<csp::SetCanUsersSelfAddToRoomResponse>(alice.get(), csp::SetCanUsersSelfAddToRoomRequest(nextId(), designId, true));
    settle();
    expectAgreed<csp::AddUserToPublicRoomResponse>(carol.get(), csp::AddUserToPublicRoomRequest(nextId(), carol->userId(), designId));
    // Whoever joins alone comes in as a plain member.
    EXPECT_FALSE(isModerator(carol->userId(), designId));
    for (ProtocolClient *client : {alice.get(), bob.get(), carol.get()})
        EXPECT_TRUE(toldToSync(client));
    // Joining twice, or adding another as a plain member, is refused.
    expectRefused<csp::AddUserToPublicRoomResponse>(carol.get(), csp::AddUserToPublicRoomRequest(nextId(), carol->userId(), designId));
    // The room lets users add themselves, which does not allow them to add somebody else.
    expectRefused<csp::AddUserToPublicRoomResponse>(carol.get(), csp::AddUserToPublicRoomRequest(nextId(), admin->userId(), designId));

    // Leaving is allowed by default, until the room forbids it; its moderator still may
    // remove members.
    expectAgreed<csp::RemoveUserFromPublicRoomResponse>(carol.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), carol->userId(), designId));
    expectAgreed<csp::SetCanUsersSelfRemoveFromRoomResponse>(alice.get(), csp::SetCanUsersSelfRemoveFromRoomRequest(nextId(), designId, false));
    expectRefused<csp::RemoveUserFromPublicRoomResponse>(bob.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), bob->userId(), designId));
    // Carol has left by now and is no moderator, so she cannot remove bob either.
    expectRefused<csp::RemoveUserFromPublicRoomResponse>(carol.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), bob->userId(), designId));
    EXPECT_EQ(members(designId), (QList<qint64>{alice->userId(), bob->userId()}));
    // Keeps the notices from the joining and leaving above apart from the one bob gets for his
    // removal.
    settle();
    expectAgreed<csp::RemoveUserFromPublicRoomResponse>(alice.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), bob->userId(), designId));
    EXPECT_EQ(members(designId), QList<qint64>{alice->userId()});
    // Bob is told although he is no longer a member, as his client would otherwise go on showing
    // the room.
    EXPECT_TRUE(toldToSync(bob.get()));
    // Adding others is the moderator's.
    expectAgreed<csp::AddUserToPublicRoomResponse>(alice.get(), csp::AddUserToPublicRoomRequest(nextId(), bob->userId(), designId));
    // The moderator's right does not help with a user who does not exist or, in the next line,
    // with the removal of one who is not in the room.
    expectRefused<csp::AddUserToPublicRoomResponse>(alice.get(), csp::AddUserToPublicRoomRequest(nextId(), UnknownId, designId));
    expectRefused<csp::RemoveUserFromPublicRoomResponse>(alice.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), carol->userId(), designId));
}

// The rule protects the room, not the person: as soon as there is a second moderator, the first
// one can lose the role.
TEST_F(RoomsTest, AGroupChatKeepsAModerator)
{
    // Alice is Design's only moderator: she can neither leave nor step down.
    expectRefused<csp::RemoveUserFromPublicRoomResponse>(alice.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), alice->userId(), designId));
    expectRefused<csp::SetPublicRoomModeratorResponse>(alice.get(), csp::SetPublicRoomModeratorRequest(nextId(), designId, alice->userId(), false));
    // Not even an administrator can remove the last moderator.
    expectRefused<csp::RemoveUserFromPublicRoomResponse>(admin.get(), csp::RemoveUserFromPublicRoomRequest(nextId(), alice->userId(), designId));
    EXPECT_TRUE(isModerator(alice->userId(), designId));

    // From here on the room has two moderators, which is what makes the next change, bob taking
    // the role from alice, possible.
    expectAgreed<csp::SetPublicRoomModeratorResponse>(alice.get(), csp::SetPublicRoomModeratorRequest(nextId(), designId, bob->userId(), true));
    EXPECT_TRUE(isModerator(bob->userId(), designId));
    EXPECT_TRUE(toldToSync(bob.get()));
    expectAgreed<csp::SetPublicRoomModeratorResponse>(bob.get(), csp::SetPublicRoomModeratorRequest(nextId(), designId, alice->userId(), false));
    EXPECT_FALSE(isModerator(alice->userId(), designId));
    // Alice is a plain member now and cannot give the role back to herself.
    expectRefused<csp::SetPublicRoomModeratorResponse>(alice.get(), csp::SetPublicRoomModeratorRequest(nextId(), designId, alice->userId(), true));
    // Carol is not in Design; the role can be given to members only and does not bring anyone into
    // the room.
    expectRefused<csp::SetPublicRoomModeratorResponse>(bob.get(), csp::SetPublicRoomModeratorRequest(nextId(), designId, carol->userId(), true));
    // Asking for the role a member has already changes nothing and is no error.
    expectAgreed<csp::SetPublicRoomModeratorResponse>(bob.get(), csp::SetPublicRoomModeratorRequest(nextId(), designId, bob->userId(), true));
}

TEST_F(RoomsTest, PinArchiveAndMuteChangeOnlyTheSendersOwnMembership)
{
    // Pairs the request that sets a flag with the getter that reads the same flag back, so one
    // loop can check all three.
    struct Case
    {
        const char *what;
        std::function<void(bool)> send;
        std::function<bool(const UserToRoomRelationProperties &)> flag;
    };
    const Case cases[] = {
        {"pinned",
         [&](bool v) { expectAgreed<csp::SetRoomPinnedResponse>(bob.get(), csp::SetRoomPinnedRequest(nextId(), designId, v)); },
         [](const UserToRoomRelationProperties &p) { return p.isPinned(); }},
        {"archived",
         [&](bool v) { expectAgreed<csp::SetRoomArchivedResponse>(bob.get(), csp::SetRoomArchivedRequest(nextId(), designId, v)); },
         [](const UserToRoomRelationProperties &p) { return p.isArchived(); }},
        {"muted",
         [&](bool v) {
             expectAgreed<csp::SetRoomNotificationsMutedResponse>(bob.get(), csp::SetRoomNotificationsMutedRequest(nextId(), designId, v));
         },
         [](const UserToRoomRelationProperties &p) { return p.isNotificationsMuted(); }},
    };
    // Each flag is set and cleared again, so the next row starts from a membership without flags.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.send(true);
        EXPECT_TRUE(c.flag(relation(bob->userId(), designId)));
        // The same room for another member and, below, another room for the same member: neither
        // may pick up the flag.
        EXPECT_FALSE(c.flag(relation(alice->userId(), designId)));
        EXPECT_FALSE(c.flag(relation(bob->userId(), generalId)));
        EXPECT_TRUE(toldToSync(bob.get()));
        c.send(false);
        EXPECT_FALSE(c.flag(relation(bob->userId(), designId)));
    }
    // The flags never touch the role.
    EXPECT_FALSE(isModerator(bob->userId(), designId));
    // Repeated with alice because bob has no role to lose; a write that cleared the moderator mark
    // would be noticed only with her.
    expectAgreed<csp::SetRoomPinnedResponse>(alice.get(), csp::SetRoomPinnedRequest(nextId(), designId, true));
    EXPECT_TRUE(isModerator(alice->userId(), designId));
    EXPECT_TRUE(relation(alice->userId(), designId).isPinned());
    // Only in one's own rooms.
    expectRefused<csp::SetRoomPinnedResponse>(carol.get(), csp::SetRoomPinnedRequest(nextId(), designId, true));
    // The refused request must not have created a membership just to keep the flag in it.
    EXPECT_TRUE(queryValue(QStringLiteral("SELECT 1 FROM membership WHERE user_id = %1 AND room_id = %2").arg(carol->userId()).arg(designId)).isNull());
}

// Each request about a room has to be answered with its own response type, even if there is no
// such room, so that the client waiting for that type gets its error.
TEST_F(RoomsTest, UnknownRoomsAreRefusedWithTheRequestsOwnResponse)
{
    const qint64 room = UnknownId;
    const qint64 user = bob->userId();
    // The administrator may manage rooms without being in them, so for that session the refusal
    // comes from the missing room and not from a missing right.
    for (ProtocolClient *client : {admin.get(), alice.get()}) {
        expectRefused<csp::RenamePublicRoomResponse>(client, csp::RenamePublicRoomRequest(nextId(), room, QStringLiteral("x")));
        expectRefused<csp::DeleteRoomResponse>(client, csp::DeleteRoomRequest(nextId(), room));
        expectRefused<csp::ClonePublicRoomResponse>(client, csp::ClonePublicRoomRequest(nextId(), room, QStringLiteral("x")));
        expectRefused<csp::ClearChatHistoryResponse>(client, csp::ClearChatHistoryRequest(nextId(), room, 0));
        expectRefused<csp::SetAutoAddNewUsersToRoomResponse>(client, csp::SetAutoAddNewUsersToRoomRequest(nextId(), room, true));
        expectRefused<csp::SetCanUsersSelfAddToRoomResponse>(client, csp::SetCanUsersSelfAddToRoomRequest(nextId(), room, true));
        expectRefused<csp::SetCanUsersSelfRemoveFromRoomResponse>(client, csp::SetCanUsersSelfRemoveFromRoomRequest(nextId(), room, true));
        expectRefused<csp::AddUserToPublicRoomResponse>(client, csp::AddUserToPublicRoomRequest(nextId(), user, room));
        expectRefused<csp::RemoveUserFromPublicRoomResponse>(client, csp::RemoveUserFromPublicRoomRequest(nextId(), user, room));
        expectRefused<csp::SetPublicRoomModeratorResponse>(client, csp::SetPublicRoomModeratorRequest(nextId(), room, user, true));
        expectRefused<csp::SetRoomArchivedResponse>(client, csp::SetRoomArchivedRequest(nextId(), room, true));
        expectRefused<csp::SetRoomPinnedResponse>(client, csp::SetRoomPinnedRequest(nextId(), room, true));
        expectRefused<csp::SetRoomNotificationsMutedResponse>(client, csp::SetRoomNotificationsMutedRequest(nextId(), room, true));
    }
    // Refused requests change nothing, so they must not send anybody off to sync.
    EXPECT_FALSE(toldToSync(alice.get()));
}

// A request that names no message, with -1 in its place, leaves the choice to the server: the
// sender's newest top-level message in that room.
TEST_F(RoomsTest, FilesSentIntoARoomGoWithTheSendersNewestMessageThere)
{
    const qint64 first = createMessage(bob.get(), designId, 0, QStringLiteral("files follow"));
    const qint64 newest = createMessage(bob.get(), designId, 0, QStringLiteral("files follow, really"));
    // These two are newer than the expected message but must be passed over: one is a comment, the
    // other was written by someone else.
    createMessage(bob.get(), designId, newest, QStringLiteral("a comment is no home for them"));
    createMessage(alice.get(), designId, 0, QStringLiteral("someone else's"));
    bob->send(csp::CreateAttachmentRequest(nextId(), designId, -1, QStringLiteral("a.txt"), 4));
    const auto attached = bob->waitFor<csp::CreateAttachmentResponse>();
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->attachment().textMessageId(), newest);
    EXPECT_NE(attached->attachment().textMessageId(), first);

    // Without a message of one's own in the room there is nothing to attach to.
    carol->send(csp::CreateAttachmentRequest(nextId(), generalId, -1, QStringLiteral("a.txt"), 4));
    // Takes whatever arrives next instead of waiting for a certain type, because the test accepts
    // more than one form of refusal.
    const auto refused = carol->takeNext();
    ASSERT_TRUE(refused);
    // Either another message type or an attachment response without an attachment will do. The
    // cast is reached only if the type has matched, as || stops at the first true operand.
    EXPECT_TRUE(refused->type() != csp::NetworkMessageType::CreateAttachmentResponse
                || static_cast<const csp::CreateAttachmentResponse &>(*refused).attachment().isNull());
    EXPECT_EQ(queryValue(QStringLiteral("SELECT COUNT(*) FROM attachment WHERE room_id = %1").arg(generalId)).toLongLong(), 0);
}

TEST_F(RoomsTest, NewUsersJoinTheGroupChatsThatTakeThemAutomatically)
{
    // Switched on for Design only. General keeps its setting and shows at the end that a room
    // without it does not take the new user.
    expectAgreed<csp::SetAutoAddNewUsersToRoomResponse>(alice.get(), csp::SetAutoAddNewUsersToRoomRequest(nextId(), designId, true));
    // Registration without address verification, so the request below can leave address and code
    // empty.
    server.setSelfRegistration(true, false);
    auto client = server.connectClient();
    ASSERT_TRUE(client && client->handshake());
    client->send(csp::UserSelfRegistrationRequest(nextId(), QStringLiteral("dave"), QStringLiteral("Pass-word-123"),
                                                   QString(), QString()));
    const auto registered = client->waitFor<csp::UserSelfRegistrationResponse>();
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->userSelfRegistrationError(), csp::UserSelfRegistrationError::NoError);
    // A missing row would give 0, which the next line rejects before the id is used to look for
    // memberships.
    const qint64 dave = queryValue(QStringLiteral("SELECT id FROM user WHERE name = 'dave'")).toLongLong();
    ASSERT_GT(dave, 0);
    EXPECT_TRUE(members(designId).contains(dave));
    EXPECT_FALSE(members(generalId).contains(dave));
}

} // namespace
