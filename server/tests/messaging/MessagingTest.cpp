/*
 * Drives the in-process server through protocol clients and checks what it answers, what it
 * announces to other sessions and what it stores. Typically a test sends a request, waits for the
 * response, then for the event on another member's client, and may query the database. Received
 * messages stay queued until a wait or take removes them, so expected events are consumed before a
 * test checks that nothing more came. Alice and bob share the room "Design"; carol is outside it
 * and plays the stranger in refusals. The server's clock stands still, so times compare exactly.
 */
#include "core/Request.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetIdleStateResponse.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "presence_status/SetPresenceStatusResponse.h"
#include "testkit/DemoSessionsFixture.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/delete/TextMessageDeletedEvent.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/TextMessageChangedEvent.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageResponse.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/DeleteUserSessionResponse.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_session/UserSessionInfosResponse.h"

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;

namespace {

// "alice", "bob" and "carol", each with a session of the in-process server.
class MessagingTest : public testkit::DemoSessionsFixture
{
protected:
    // The presence test counts on "admin" being left out here: it expects that user, the fourth in
    // the demo data, to be offline.
    MessagingTest()
        : DemoSessionsFixture({QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("carol")})
    {
    }

    // Alice's new message in "Design"; both members have seen its event.
    TextMessage createInDesign(const QString &text, const QByteArray &properties = QByteArray())
    {
        // The 0 is the parent id and means no parent. Properties go out as raw bytes, so a caller
        // can include fields that the server has to overrule.
        alice->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, text, properties));
        const auto response = alice->waitFor<csp::CreateTextMessageResponse>();
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and this
        // method has to return a message.
        EXPECT_TRUE(response && !response->error().hasError());
        // Both events are taken off their queues here, so a caller that later looks for a
        // TextMessageCreatedEvent does not find this one.
        const auto own = alice->waitFor<csp::TextMessageCreatedEvent>();
        const auto other = bob->waitFor<csp::TextMessageCreatedEvent>();
        EXPECT_TRUE(own && other);
        // A missing answer or event yields a null message instead of a dereferenced empty
        // optional; callers can test isNull() before going on.
        if (!response || !own || !other)
            return TextMessage();
        // Author and other member must get the same content, and the id must be the one in the
        // response, which ties the event to this request.
        EXPECT_EQ(own->textMessage(), other->textMessage());
        EXPECT_EQ(other->textMessage().textMessageId(), response->createdTextMessageId());
        return other->textMessage();
    }

};

// Forged properties go in through createInDesign; the event then shows which of them the server
// kept and which it replaced with its own values.
TEST_F(MessagingTest, CreatedMessageReachesTheRoomsMembersWithTheSessionsUserAsAuthor)
{
    // Reactions, read times and an edit time in the sender's properties are not the
    // sender's to set; a reply within the room is.
    const qint64 designMessage = queryId("SELECT MIN(id) FROM text_message WHERE room_id = "
                                         "(SELECT id FROM room WHERE name = 'Design')");
    TextMessageProperties forged;
    forged.textMessageUserReactionsRef().insertReaction(
        TextMessageUserReaction(QStringLiteral("x"), 9999, 1));
    // Filed under user id 9999 and not under alice, so an entry taken over from the sender would
    // stand out in the comparison below.
    forged.textMessageReadTimestampsRef().insert(9999, 5);
    forged.setLastEditedUtcMillis(123456);
    // This id belongs to the same room, so it has to survive; the refusal test uses one from
    // another room.
    forged.setRepliedToTextMessageId(designMessage);
    const TextMessage message = createInDesign(QStringLiteral("Hello Bob"), forged.toByteArray());
    ASSERT_FALSE(message.isNull());
    EXPECT_EQ(message.userId(), alice->userId());
    EXPECT_EQ(message.roomId(), designId);
    EXPECT_EQ(message.text(), QStringLiteral("Hello Bob"));
    // Exact equality works because the test clock does not move between the request and this line.
    EXPECT_EQ(message.createdUtcMillis(), server.clock().nowUtcInMillis());
    EXPECT_TRUE(message.properties().textMessageUserReactions().isEmpty());
    // Its author has read it, at its creation, and nobody else.
    EXPECT_EQ(message.properties().textMessageReadTimestamps().userIdToReadUtcMillis(),
              (QMap<qint64, qint64>{{alice->userId(), message.createdUtcMillis()}}));
    // The forged 123456 must be gone: a message that was just created has not been edited.
    EXPECT_EQ(message.properties().lastEditedUtcMillis(), 0);
    EXPECT_EQ(message.properties().repliedToTextMessageId(), designMessage);

    // Stored as announced.
    const auto rows = server.querySql(
        QStringLiteral("SELECT author_id, text FROM text_message WHERE id = %1").arg(message.textMessageId()));
    // Asserted before rows[0] is read, as indexing an empty result would be out of bounds.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toLongLong(), alice->userId());

    // Carol is not in "Design".
    ASSERT_TRUE(carol->roundTrip());
    // The round trip has to come before this check: an event already sent to carol would then be
    // in her queue, so its absence means something.
    EXPECT_FALSE(carol->hasQueued(csp::NetworkMessageType::TextMessageCreatedEvent));
}

// Reads all rows of the table, so the rule is checked for the demo data as well as for a message
// created through the protocol.
TEST_F(MessagingTest, EveryMessageIsReadByItsAuthorFromItsCreation)
{
    ASSERT_FALSE(createInDesign(QStringLiteral("mine")).isNull());
    const auto rows = server.querySql(QStringLiteral("SELECT author_id, created_utc_ms, properties FROM text_message"));
    ASSERT_GT(rows.size(), 1); // the demo organisation's messages and the new one
    for (const QVariantList &row : rows) {
        const TextMessageReadTimestamps reads =
            TextMessageProperties::fromByteArray(row[2].toByteArray()).textMessageReadTimestamps();
        // Whole maps are compared: a missing entry, a second reader or a time other than
        // created_utc_ms fails the row.
        EXPECT_EQ(reads.userIdToReadUtcMillis(), (QMap<qint64, qint64>{{row[0].toLongLong(), row[1].toLongLong()}}));
    }
}

// A table of bad requests runs through the same checks: an error with id -1 in the answer, no row
// in the database and no event on any of the three clients.
TEST_F(MessagingTest, MessagesToOtherRoomsForeignTargetsOrBeyondTheCapsAreRefused)
{
    // A message that exists but lies in a room without alice, so the parent and reply cases fail
    // on the room and not on a missing id.
    const qint64 operationsMessage =
        queryId("SELECT MIN(id) FROM text_message WHERE room_id = (SELECT id FROM room WHERE name = 'Operations')");
    // Serialises properties that hold just a reply target, the form in which the request carries
    // them.
    const auto replyTo = [](qint64 textMessageId) {
        TextMessageProperties properties;
        properties.setRepliedToTextMessageId(textMessageId);
        return properties.toByteArray();
    };
    const struct
    {
        const char *name;
        qint64 roomId;
        qint64 parentId;
        QString text;
        QByteArray properties;
    } cases[] = {
        {"room without alice", operationsId, 0, QStringLiteral("nope"), {}},
        {"unknown room", 424242, 0, QStringLiteral("nope"), {}},
        {"parent in another room", designId, operationsMessage, QStringLiteral("nope"), {}},
        {"unknown parent", designId, 999999, QStringLiteral("nope"), {}},
        {"reply to a message of another room", designId, 0, QStringLiteral("nope"), replyTo(operationsMessage)},
        {"reply to an unknown message", designId, 0, QStringLiteral("nope"), replyTo(999999)},
        {"text one character over the cap", designId, 0, QString(1024 * 1024 + 1, u'n'), {}},
        {"properties over their cap", designId, 0, QStringLiteral("nope"), QByteArray(64 * 1024 + 1, 'p')},
    };
    for (const auto &c : cases) {
        // Adds the case name to any failure reported in this round of the loop.
        SCOPED_TRACE(c.name);
        alice->send(csp::CreateTextMessageRequest(nextId(), c.roomId, c.parentId, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, c.text, c.properties));
        const auto response = alice->waitFor<csp::CreateTextMessageResponse>();
        // Answers are matched to cases by their order, so a missing one ends the test instead of
        // shifting the rest.
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->error().hasError());
        // The id alone also tells a refusal apart, as accepted messages have ids above 0.
        EXPECT_EQ(response->createdTextMessageId(), -1);
    }
    // Seven of the eight rows carry the text 'nope'; the overlong one would be found by its
    // length, 1048577. A text of exactly 1048576 characters is not counted.
    EXPECT_EQ(queryId("SELECT COUNT(*) FROM text_message WHERE text = 'nope' OR length(text) > 1048576"), 0);
    // A text of exactly the cap is taken.
    EXPECT_EQ(createInDesign(QString(1024 * 1024, u'y')).text().size(), 1024 * 1024);
    // createInDesign has consumed alice's and bob's events of the accepted message, so one still
    // queued would come from a refused request.
    for (ProtocolClient *client : {alice.get(), bob.get(), carol.get()}) {
        ASSERT_TRUE(client->roundTrip());
        EXPECT_FALSE(client->hasQueued(csp::NetworkMessageType::TextMessageCreatedEvent));
    }
}

// The accepted edit follows two refused ones on the same message, and its event is compared with
// the message as it was created.
TEST_F(MessagingTest, OnlyTheAuthorEditsAndEachEditMovesLastModifiedOn)
{
    const TextMessage message = createInDesign(QStringLiteral("first"));
    ASSERT_FALSE(message.isNull());

    // Bob is a member of the room, so it is authorship and not membership that stops him.
    bob->send(csp::UpdateTextMessageRequest(nextId(), message.textMessageId(), TextMessageType::Regular,
                                            TextMarkupType::TextPlain, QStringLiteral("bob was here"), QByteArray()));
    const auto refused = bob->waitFor<csp::UpdateTextMessageResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());
    // Nor does the author edit beyond the text cap.
    alice->send(csp::UpdateTextMessageRequest(nextId(), message.textMessageId(), TextMessageType::Regular,
                                              TextMarkupType::TextPlain, QString(1024 * 1024 + 1, u'x'), QByteArray()));
    // The text had 1048577 characters, one over the limit that also applies to new messages.
    const auto tooLong = alice->waitFor<csp::UpdateTextMessageResponse>();
    ASSERT_TRUE(tooLong);
    EXPECT_TRUE(tooLong->error().hasError());

    // The clock stands still: the edit still gets a later last-modified time.
    alice->send(csp::UpdateTextMessageRequest(nextId(), message.textMessageId(), TextMessageType::Issue,
                                              TextMarkupType::TextMarkdown, QStringLiteral("second"), QByteArray()));
    const auto response = alice->waitFor<csp::UpdateTextMessageResponse>();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError());
    EXPECT_EQ(response->updatedTextMessageId(), message.textMessageId());
    // Taken from bob's queue, because an edit has to reach members other than its author.
    const auto changed = bob->waitFor<csp::TextMessageChangedEvent>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->textMessage().text(), QStringLiteral("second"));
    EXPECT_EQ(changed->textMessage().textMessageType(), TextMessageType::Issue);
    EXPECT_EQ(changed->textMessage().userId(), alice->userId());
    // The comparison is strict: with the clock unmoved, stamping the edit with the current time
    // would give an equal value and fail here.
    EXPECT_GT(changed->textMessage().lastModifiedUtcMillis(), message.lastModifiedUtcMillis());
    EXPECT_EQ(changed->textMessage().createdUtcMillis(), message.createdUtcMillis());
}

// A stranger's delete is refused, then a moderator's goes through; afterwards the row is gone and
// its id stays used up.
TEST_F(MessagingTest, DeleteIsForTheAuthorOrAModeratorAndIsAnnounced)
{
    // Bob writes; alice moderates "Design".
    bob->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                            TextMarkupType::TextPlain, QStringLiteral("bob's"), QByteArray()));
    const auto created = bob->waitFor<csp::CreateTextMessageResponse>();
    ASSERT_TRUE(created);
    const qint64 id = created->createdTextMessageId();
    // A refused creation answers -1, which this check catches before the id is used in the
    // requests below.
    ASSERT_GT(id, 0);
    // These two events must be consumed: createInDesign at the end waits for the same type and
    // would otherwise pick up the one for bob's message.
    ASSERT_TRUE(alice->waitFor<csp::TextMessageCreatedEvent>());
    ASSERT_TRUE(bob->waitFor<csp::TextMessageCreatedEvent>());

    carol->send(csp::DeleteTextMessageRequest(nextId(), id));
    const auto foreign = carol->waitFor<csp::DeleteTextMessageResponse>();
    ASSERT_TRUE(foreign);
    EXPECT_TRUE(foreign->error().hasError());

    alice->send(csp::DeleteTextMessageRequest(nextId(), id));
    const auto deleted = alice->waitFor<csp::DeleteTextMessageResponse>();
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->error().hasError());
    // Bob did not ask for the delete, so his event shows that it is announced to the room and not
    // just answered.
    const auto event = bob->waitFor<csp::TextMessageDeletedEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->textMessageId(), id);
    // The row itself is removed, not marked as deleted, so a count by its id gives 0.
    EXPECT_EQ(queryId(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE id = %1").arg(id).toUtf8()), 0);

    // A later message never takes the deleted id.
    const TextMessage next = createInDesign(QStringLiteral("after"));
    // The deleted message was the newest. By default SQLite numbers a new row one above the
    // highest existing rowid, which would hand the same id out again; clients that still hold the
    // old id would then mean the wrong message.
    EXPECT_GT(next.textMessageId(), id);
}

// Both kinds of change arrive as a TextMessageChangedEvent with the whole message, so the event
// type does not tell them apart and the queues have to be kept in step with the requests.
TEST_F(MessagingTest, ReactionsAndTypeChangesAreAnnouncedToTheRoom)
{
    const TextMessage message = createInDesign(QStringLiteral("react to me"));
    ASSERT_FALSE(message.isNull());
    // Four bytes of UTF-8 that become two UTF-16 units in the QString, so a text outside the basic
    // plane makes the trip through request and event.
    const QString thumbsUp = QString::fromUtf8("\xf0\x9f\x91\x8d");

    bob->send(csp::SetTextMessageUserReactionRequest(nextId(), message.textMessageId(), thumbsUp));
    const auto response = bob->waitFor<csp::SetTextMessageUserReactionResponse>();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError());
    const auto changed = alice->waitFor<csp::TextMessageChangedEvent>();
    ASSERT_TRUE(changed);
    // The request names no user; the reaction is filed under the user whose session sent it.
    const TextMessageUserReaction reaction =
        changed->textMessage().properties().textMessageUserReactions().reactionBy(bob->userId());
    EXPECT_EQ(reaction.emoticonUnicodeText(), thumbsUp);

    // An empty text takes the reaction back. Bob's was the sole one, so the next event must show
    // none at all.
    bob->send(csp::SetTextMessageUserReactionRequest(nextId(), message.textMessageId(), QString()));
    ASSERT_TRUE(bob->waitFor<csp::SetTextMessageUserReactionResponse>());
    const auto removed = alice->waitFor<csp::TextMessageChangedEvent>();
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->textMessage().properties().textMessageUserReactions().isEmpty());

    // Carol may neither react to nor retype a message of a room she is not in.
    carol->send(csp::SetTextMessageUserReactionRequest(nextId(), message.textMessageId(), thumbsUp));
    const auto refused = carol->waitFor<csp::SetTextMessageUserReactionResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());
    // The error must not tell the room's name to somebody who is not in it.
    EXPECT_FALSE(refused->error().errorText().contains(QStringLiteral("Design")));
    carol->send(csp::SetTextMessageTypeRequest(nextId(), message.textMessageId(), TextMessageType::Meeting));
    const auto retype = carol->waitFor<csp::SetTextMessageTypeResponse>();
    ASSERT_TRUE(retype);
    EXPECT_TRUE(retype->error().hasError());

    // Bob saw his own two changes as well.
    ASSERT_TRUE(bob->roundTrip());
    // Empties the queue: take with a wait of 0 gives nothing once no such event is left. A
    // leftover reaction event would otherwise satisfy the next wait, and its type is still
    // Regular, not Meeting.
    while (bob->take(csp::NetworkMessageType::TextMessageChangedEvent, 0)) {}
    alice->send(csp::SetTextMessageTypeRequest(nextId(), message.textMessageId(), TextMessageType::Meeting));
    ASSERT_TRUE(alice->waitFor<csp::SetTextMessageTypeResponse>());
    const auto retyped = bob->waitFor<csp::TextMessageChangedEvent>();
    ASSERT_TRUE(retyped);
    EXPECT_EQ(retyped->textMessage().textMessageType(), TextMessageType::Meeting);
}

// One request may mix messages the reader can and cannot reach: the answer has no error, and those
// out of reach are passed over.
TEST_F(MessagingTest, ReadTimestampsAreKeptOncePerReaderAndAnnounced)
{
    const TextMessage message = createInDesign(QStringLiteral("read me"));
    ASSERT_FALSE(message.isNull());
    const qint64 now = server.clock().nowUtcInMillis();
    const qint64 operationsMessage =
        queryId("SELECT MIN(id) FROM text_message WHERE room_id = (SELECT id FROM room WHERE name = 'Operations')");

    // The two lists go by position: the "Design" message is read at now - 10, the "Operations" one
    // at now - 5. The clock has not moved since the creation, so now - 10 lies before the
    // message's own creation time and is still stored as sent.
    bob->send(csp::SetTextMessagesReadTimestampsRequest(nextId(), {message.textMessageId(), operationsMessage},
                                                        {now - 10, now - 5}));
    const auto response = bob->waitFor<csp::SetTextMessagesReadTimestampsResponse>();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError());
    const auto changed = alice->waitFor<csp::TextMessageChangedEvent>();
    ASSERT_TRUE(changed);
    // The author's entry from the creation has to survive next to bob's new one.
    EXPECT_EQ(changed->textMessage().properties().textMessageReadTimestamps().userIdToReadUtcMillis(),
              (QMap<qint64, qint64>{{alice->userId(), message.createdUtcMillis()}, {bob->userId(), now - 10}}));

    // The message of a room bob is not in stays unread by him.
    const auto rows = server.querySql(
        QStringLiteral("SELECT properties FROM text_message WHERE id = %1").arg(operationsMessage));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(TextMessageProperties::fromByteArray(rows[0][0].toByteArray()).textMessageReadTimestamps().contains(
        bob->userId()));

    // Read again: the first time stays and nothing is announced.
    bob->send(csp::SetTextMessagesReadTimestampsRequest(nextId(), {message.textMessageId()}, {now}));
    // Waiting for the answer makes sure the second request has been handled before alice's queue
    // is looked at.
    ASSERT_TRUE(bob->waitFor<csp::SetTextMessagesReadTimestampsResponse>());
    ASSERT_TRUE(alice->roundTrip());
    // The event of the first read was taken above, so a queued one would mean that the repeated
    // read was announced.
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::TextMessageChangedEvent));
}

// Bob's status is watched from alice's session. Each change's event is consumed before the next
// change, so a later wait cannot return an older status.
TEST_F(MessagingTest, PresenceFollowsSessionsChoicesAndIdleness)
{
    // An empty list of ids asks for all users.
    alice->send(csp::PresenceStatusesRequest(nextId(), {}));
    const auto all = alice->waitFor<csp::PresenceStatusesResponse>();
    ASSERT_TRUE(all);
    const qint64 adminId = queryId("SELECT id FROM user WHERE name = 'admin'");
    EXPECT_EQ(all->presenceStatuses().value(bob->userId()), PresenceStatus::Available);
    EXPECT_EQ(all->presenceStatuses().value(adminId), PresenceStatus::Offline);
    // Admin, alice, bob and carol: a user without a session is listed too, as offline.
    EXPECT_EQ(all->presenceStatuses().size(), 4);

    bob->send(csp::SetPresenceStatusRequest(nextId(), PresenceStatus::BusyMeeting));
    ASSERT_TRUE(bob->waitFor<csp::SetPresenceStatusResponse>());
    const auto busy = alice->waitFor<csp::PresenceStatusChangedEvent>();
    ASSERT_TRUE(busy);
    // The event holds the changed user alone, unlike the full map that answers a
    // PresenceStatusesRequest.
    EXPECT_EQ(busy->presenceStatuses(), (QMap<qint64, PresenceStatus>{{bob->userId(), PresenceStatus::BusyMeeting}}));

    // The choice goes back to Available so that idleness starts from there and not from a chosen
    // busy state.
    bob->send(csp::SetPresenceStatusRequest(nextId(), PresenceStatus::Available));
    ASSERT_TRUE(bob->waitFor<csp::SetPresenceStatusResponse>());
    ASSERT_TRUE(alice->waitFor<csp::PresenceStatusChangedEvent>());
    bob->send(csp::SetIdleStateRequest(nextId(), true));
    ASSERT_TRUE(bob->waitFor<csp::SetIdleStateResponse>());
    const auto away = alice->waitFor<csp::PresenceStatusChangedEvent>();
    ASSERT_TRUE(away);
    // Bob did not choose Away; the idle flag alone turned Available into it.
    EXPECT_EQ(away->presenceStatuses().value(bob->userId()), PresenceStatus::Away);

    // Offline cannot be chosen.
    bob->send(csp::SetPresenceStatusRequest(nextId(), PresenceStatus::Offline));
    const auto refused = bob->waitFor<csp::SetPresenceStatusResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());

    // This was bob's one session, so closing it takes him offline. The client object still gives
    // his user id afterwards.
    bob->disconnectFromServer();
    const auto offline = alice->waitFor<csp::PresenceStatusChangedEvent>();
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->presenceStatuses().value(bob->userId()), PresenceStatus::Offline);
}

// Alice's first session watches and ends her second one, so the answer and the event arrive over a
// connection that stays open.
TEST_F(MessagingTest, SessionsAreListedToTheirUserAndEndOnRequest)
{
    auto second = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(second);
    const auto created = alice->waitFor<csp::UserSessionCreatedEvent>();
    ASSERT_TRUE(created);
    // The event names the session by a hash of its id; the test computes the same hash from the id
    // the second client holds.
    EXPECT_EQ(created->userSessionInfo().userSessionIdHash(),
              csp::NetworkMessage::userSessionIdHash(second->userSessionId()));

    alice->send(csp::UserSessionInfosRequest(nextId(), alice->userId()));
    const auto infos = alice->waitFor<csp::UserSessionInfosResponse>();
    ASSERT_TRUE(infos);
    // The fixture's session and the second login.
    EXPECT_EQ(infos->userSessionInfos().list().size(), 2);

    alice->send(csp::UserSessionInfosRequest(nextId(), bob->userId()));
    const auto foreign = alice->waitFor<csp::UserSessionInfosResponse>();
    ASSERT_TRUE(foreign);
    EXPECT_TRUE(foreign->error().hasError());
    // The error comes with an empty list, so nothing about bob's sessions is passed on.
    EXPECT_TRUE(foreign->userSessionInfos().list().isEmpty());

    // Bob cannot end alice's session; alice can.
    const QByteArray secondHash = csp::NetworkMessage::userSessionIdHash(second->userSessionId());
    bob->send(csp::DeleteUserSessionRequest(nextId(), secondHash));
    const auto refused = bob->waitFor<csp::DeleteUserSessionResponse>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error().hasError());
    EXPECT_TRUE(second->isConnected());

    alice->send(csp::DeleteUserSessionRequest(nextId(), secondHash));
    const auto deleted = alice->waitFor<csp::DeleteUserSessionResponse>();
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->error().hasError());
    // Ending a session also closes its connection; the second client sent nothing itself.
    EXPECT_TRUE(second->waitForDisconnected());
    const auto gone = alice->waitFor<csp::UserSessionDeletedEvent>();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->userSessionIdHash(), secondHash);
}

TEST_F(MessagingTest, BasicPermissionsAndPingTimesAreAnswered)
{
    // The client sends these with request id 0.
    alice->send(csp::BasicGlobalPermissionsRequest());
    alice->send(csp::BasicPublicRoomPermissionsRequest());
    alice->send(csp::BasicPrivateRoomPermissionsRequest());
    // The three requests share the id 0, so their answers can be told apart by type but not by id.
    const auto global = alice->waitFor<csp::BasicGlobalPermissionsResponse>();
    const auto publicRoom = alice->waitFor<csp::BasicPublicRoomPermissionsResponse>();
    const auto privateRoom = alice->waitFor<csp::BasicPrivateRoomPermissionsResponse>();
    ASSERT_TRUE(global && publicRoom && privateRoom);
    EXPECT_EQ(global->basicGlobalPermissions(), GlobalPermissions::allGranted());
    EXPECT_EQ(publicRoom->basicPublicRoomPermissions(), RoomPermissions::allGranted());
    EXPECT_EQ(privateRoom->basicPrivateRoomPermissions(), RoomPermissions::allGranted());

    // Kept in a variable because the answer has to repeat exactly this id.
    const int requestId = nextId();
    alice->send(csp::PingTimesRequest(requestId, 32));
    const auto times = alice->waitFor<csp::PingTimesResponse>();
    ASSERT_TRUE(times);
    EXPECT_EQ(times->requestId(), requestId);
}

// Bob changes the fields and alice watches. The second half sends bad requests and shows, in her
// queue and in the table, that the message stayed at the last accepted change.
TEST_F(MessagingTest, IssueFieldsAreStoredForMembersAndAnnounced)
{
    const TextMessage created = createInDesign(QStringLiteral("an issue"));
    ASSERT_FALSE(created.isNull());
    const qint64 id = created.textMessageId();
    // Members change the fields of an issue that is not theirs by a permission all hold.
    alice->send(csp::SetTextMessageTypeRequest(nextId(), id, TextMessageType::Issue));
    ASSERT_TRUE(alice->waitFor<csp::SetTextMessageTypeResponse>());
    const auto madeIssue = bob->waitFor<csp::TextMessageChangedEvent>();
    // Alice's own copy of this event is taken as well; left in her queue, it would reach the first
    // expectChange in place of the priority change.
    ASSERT_TRUE(madeIssue && alice->waitFor<csp::TextMessageChangedEvent>());
    const TextMessage message = madeIssue->textMessage();
    ASSERT_EQ(message.textMessageType(), TextMessageType::Issue);
    const FlatSet<qint64> assignees{alice->userId(), bob->userId()};
    // Moves on with each accepted change; after the refusals the stored time must still equal it.
    qint64 lastModified = message.lastModifiedUtcMillis();

    // Bob, a member but not the author, changes each field; alice sees every change.
    const auto expectChange = [&](auto response, auto check) {
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->error().hasError()) << response->error().errorText().toStdString();
        const auto changed = alice->waitFor<csp::TextMessageChangedEvent>();
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->textMessage().textMessageId(), id);
        EXPECT_TRUE(check(changed->textMessage().properties()));
        // Five changes follow one another on a standing clock, so the server has to produce five
        // rising times.
        EXPECT_GT(changed->textMessage().lastModifiedUtcMillis(), lastModified);
        lastModified = changed->textMessage().lastModifiedUtcMillis();
    };
    bob->send(csp::SetTextMessagePriorityRequest(nextId(), id, TextMessagePriority::High));
    expectChange(bob->waitFor<csp::SetTextMessagePriorityResponse>(),
                 [](const TextMessageProperties &p) { return p.priority() == TextMessagePriority::High; });
    bob->send(csp::SetIssueTypeRequest(nextId(), id, IssueType::Bug));
    expectChange(bob->waitFor<csp::SetIssueTypeResponse>(),
                 [](const TextMessageProperties &p) { return p.issueType() == IssueType::Bug; });
    bob->send(csp::SetIssueStatusRequest(nextId(), id, IssueStatus::Declined));
    expectChange(bob->waitFor<csp::SetIssueStatusResponse>(),
                 [](const TextMessageProperties &p) { return p.issueStatus() == IssueStatus::Declined; });
    bob->send(csp::SetIssueAssigneesRequest(nextId(), id, assignees));
    expectChange(bob->waitFor<csp::SetIssueAssigneesResponse>(),
                 [&](const TextMessageProperties &p) { return p.issueAssignees() == assignees; });
    // An empty set is a valid value and clears the assignees.
    bob->send(csp::SetIssueAssigneesRequest(nextId(), id, FlatSet<qint64>()));
    expectChange(bob->waitFor<csp::SetIssueAssigneesResponse>(),
                 [](const TextMessageProperties &p) { return p.issueAssignees().isEmpty(); });

    // Refused: numbers outside the enumerations, a non-member's change, an assignee
    // outside the room. None of them changes the message.
    const auto expectRefusal = [&](auto response) {
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->error().hasError());
    };
    // The request type lets a number through that the enumeration does not have, so the server has
    // to check the range itself.
    bob->send(csp::SetIssueStatusRequest(nextId(), id, IssueStatus(IssueStatus::Value(6))));
    expectRefusal(bob->waitFor<csp::SetIssueStatusResponse>());
    bob->send(csp::SetIssueTypeRequest(nextId(), id, IssueType(IssueType::Value(0))));
    expectRefusal(bob->waitFor<csp::SetIssueTypeResponse>());
    bob->send(csp::SetTextMessagePriorityRequest(nextId(), id, TextMessagePriority(TextMessagePriority::Value(9))));
    expectRefusal(bob->waitFor<csp::SetTextMessagePriorityResponse>());
    carol->send(csp::SetIssueStatusRequest(nextId(), id, IssueStatus::Done));
    expectRefusal(carol->waitFor<csp::SetIssueStatusResponse>());
    carol->send(csp::SetTextMessagePriorityRequest(nextId(), id, TextMessagePriority::Low));
    expectRefusal(carol->waitFor<csp::SetTextMessagePriorityResponse>());
    // Bob is a valid assignee but carol is not in the room, and the set is refused as a whole: bob
    // is not stored either, as the empty assignees at the end show.
    bob->send(csp::SetIssueAssigneesRequest(nextId(), id, FlatSet<qint64>{bob->userId(), carol->userId()}));
    expectRefusal(bob->waitFor<csp::SetIssueAssigneesResponse>());
    // An id with no message behind it is refused as well.
    bob->send(csp::SetIssueTypeRequest(nextId(), 987654321, IssueType::Epic));
    expectRefusal(bob->waitFor<csp::SetIssueTypeResponse>());
    ASSERT_TRUE(alice->roundTrip());
    // expectChange has consumed the five accepted changes, so an event left here would come from a
    // refused request.
    EXPECT_FALSE(alice->take(csp::NetworkMessageType::TextMessageChangedEvent, 0));
    const auto rows = server.querySql(QStringLiteral("SELECT last_modified_utc_ms, properties FROM text_message WHERE id = %1").arg(id));
    ASSERT_EQ(rows.size(), 1);
    // Equality with the last event's time shows that the refused requests did not even move the
    // row's time stamp.
    EXPECT_EQ(rows.first().first().toLongLong(), lastModified);
    const TextMessageProperties kept = TextMessageProperties::fromByteArray(rows.first().at(1).toByteArray());
    EXPECT_EQ(kept.issueStatus(), IssueStatus::Declined);
    EXPECT_EQ(kept.issueType(), IssueType::Bug);
    EXPECT_EQ(kept.priority(), TextMessagePriority::High);
    EXPECT_TRUE(kept.issueAssignees().isEmpty());
}

} // namespace
