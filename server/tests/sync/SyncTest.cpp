/*
 * Tests how a client brings its copy of rooms, users, messages, attachments and pictures up to
 * date, and what the server withholds from it. Each test prepares rows by SQL in its own server,
 * logs in demo users and sends requests in the order of a sync: a checksum first, then pages, then
 * a map of ids to modification times, then the entities themselves. Expected values are computed
 * from the database with the same map, page and checksum types that the responses carry. The
 * recurring rules are that a user learns only of rooms it is in and, unless it is the
 * administrator, of users it shares one with, and that large answers are cut so that the client
 * can go on from where they end.
 */
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "ServerErrorEvent.h"
#include "core/Request.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/RoomPicturesChecksumResponse.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "testkit/ServerFixture.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageBundleResponse.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"
#include "serializers/TextMessageSerializer.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserPictureChangedEvent.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserPicturesChecksumResponse.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include <QCryptographicHash>

#include <limits>
#include <QtEndian>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

int nextId()
{
    return csp::Request::nextRequestId();
}

// Repeated ids collapse and the order of the list does not matter, so responses are compared by
// content alone.
FlatSet<qint64> ids(std::initializer_list<qint64> list)
{
    FlatSet<qint64> set;
    for (const qint64 id : list)
        set.insert(id);
    return set;
}

// GoogleTest builds a new fixture object for each test, so each one has its own server, and rows
// changed by SQL in one test do not show up in another. Room ids are looked up by name once the
// server runs, since the database assigns them.
class SyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a
        // running server.
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        generalId = roomId("General");
        designId = roomId("Design");
        operationsId = roomId("Operations");
    }

    // Gives -1 when no room has the name. The lookup runs anew on each call, so it also finds
    // rooms that a test has just inserted.
    qint64 roomId(const char *name)
    {
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = '%1'").arg(name));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }
    // Works as roomId does, with the same -1 for an unknown name. Tests call it after their
    // inserts, because the id exists only from then on.
    qint64 userId(const char *name)
    {
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(name));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }
    // The room's messages as the database holds them.
    EntityIdToLastModifiedMap messageMap(qint64 room)
    {
        EntityIdToLastModifiedMap map;
        // The query sets no order. The map sorts by id, which the pagination and the lastKey calls
        // in the tests build on.
        for (const QVariantList &row : server.querySql(
                 QStringLiteral("SELECT id, last_modified_utc_ms FROM text_message WHERE room_id = %1").arg(room)))
            map.insert(row[0].toLongLong(), row[1].toLongLong());
        return map;
    }
    // Inserts all messages in one statement: the recursive query counts from 1 to count, so a
    // count of 3 gives the texts "message 1" to "message 3" with times 1001 to 1003. The count has
    // to be at least 1, because the query yields its first row before it tests the limit. A failed
    // insert ends only this helper; the calling test goes on.
    void addMessages(qint64 room, qint64 author, int count)
    {
        ASSERT_TRUE(server.runSql(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3)"
                           " INSERT INTO text_message (room_id, author_id, text, created_utc_ms, last_modified_utc_ms)"
                           " SELECT %1, %2, 'message ' || i, 1000 + i, 1000 + i FROM n")
                .arg(room)
                .arg(author)
                .arg(count)));
    }
    // Returns null after a failed login and records only a non-fatal failure, since the fatal
    // assertions need a function that returns void. Callers therefore assert the pointer before
    // they use it.
    std::unique_ptr<ProtocolClient> login(const char *name)
    {
        auto client = server.loggedInClient(QString::fromLatin1(name));
        EXPECT_TRUE(client) << name;
        return client;
    }

    ServerFixture server;
    // The ids hold -1 until SetUp has looked them up, and keep it if the room is missing.
    qint64 generalId = -1;
    qint64 designId = -1;
    qint64 operationsId = -1;
};

TEST_F(SyncTest, ChartHoldsTheUsersRoomsAndMembershipsOfTheUserAndIsNullWhenChecksumsAgree)
{
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    // An empty checksum stands for a client that has no chart yet, so the full chart has to come.
    alice->send(csp::UsersToRoomsChartRequest(nextId(), QByteArray()));
    const auto first = alice->waitFor<csp::UsersToRoomsChartResponse>();
    ASSERT_TRUE(first);
    const UsersToRoomsChart &chart = first->chart();
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart.targetUserId(), alice->userId());
    EXPECT_EQ(chart.roomIdToLastModifiedPairs().entityIds(), ids({generalId, designId}));
    // Everybody is in "General".
    EXPECT_EQ(chart.userIdToLastModifiedPairs().size(), 4);
    const UserToRoomRelationSet &relations = chart.userToRoomRelations();
    EXPECT_EQ(relations.roomIds(), ids({generalId, designId}));
    EXPECT_EQ(relations.selectByRoomId(designId).userIds(), ids({userId("alice"), userId("bob")}));
    EXPECT_TRUE(relations.findByUserIdAndRoomId(userId("alice"), designId).properties().isModerator());
    EXPECT_FALSE(relations.findByUserIdAndRoomId(userId("bob"), designId).properties().isModerator());

    // Sending back the checksum of the chart just received says that nothing is missing. The
    // server then answers with a null chart instead of repeating the content.
    alice->send(csp::UsersToRoomsChartRequest(nextId(), chart.checksum()));
    const auto second = alice->waitFor<csp::UsersToRoomsChartResponse>();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->chart().isNull());
    // The counter is kept per message type: two chart requests have arrived by now, and no request
    // for user records.
    EXPECT_EQ(server.receivedMessageCount(csp::NetworkMessageType::UsersToRoomsChartRequest), 2);
    EXPECT_EQ(server.receivedMessageCount(csp::NetworkMessageType::UsersByUserIdsRequest), 0);

    // A change of a room the user sees makes the chart come again.
    ASSERT_TRUE(server.runSql(QStringLiteral("UPDATE room SET last_modified_utc_ms = last_modified_utc_ms + 5"
                                             " WHERE id = %1")
                                  .arg(designId)));
    alice->send(csp::UsersToRoomsChartRequest(nextId(), chart.checksum()));
    const auto third = alice->waitFor<csp::UsersToRoomsChartResponse>();
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->chart().isNull());
}

TEST_F(SyncTest, ChartOfAUserWithoutSharedRoomsHoldsOnlyWhomItMeets)
{
    // Nobody logs in as dave, so the password hash only needs to be some text.
    ASSERT_TRUE(server.runSql(QStringLiteral("INSERT INTO user (name, password_hash) VALUES ('dave', 'x');"
                                             " INSERT INTO room (name, created_utc_ms) VALUES ('Lonely', 1);")));
    // Both ids are needed for the membership row, and exist only after the insert above.
    const qint64 dave = userId("dave");
    const qint64 lonely = roomId("Lonely");
    ASSERT_TRUE(server.runSql(
        QStringLiteral("INSERT INTO membership (user_id, room_id) VALUES (%1, %2)").arg(dave).arg(lonely)));
    // The server starts with the new rows already in its database, so the checks below do not
    // depend on when it reads users and memberships.
    ASSERT_TRUE(server.restart());

    // Carol meets everybody in "General" but not "dave", who is alone in his room.
    auto carol = login(ServerFixture::UserCarol);
    ASSERT_TRUE(carol);
    carol->send(csp::UsersToRoomsChartRequest(nextId(), QByteArray()));
    const auto chart = carol->waitFor<csp::UsersToRoomsChartResponse>();
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->chart().userIdToLastModifiedPairs().contains(dave));
    EXPECT_EQ(chart->chart().roomIdToLastModifiedPairs().entityIds(), ids({generalId, operationsId}));

    // The administrator sees every user, but only its own rooms.
    auto admin = login(ServerFixture::AdministratorName);
    ASSERT_TRUE(admin);
    admin->send(csp::UsersToRoomsChartRequest(nextId(), QByteArray()));
    const auto adminChart = admin->waitFor<csp::UsersToRoomsChartResponse>();
    ASSERT_TRUE(adminChart);
    // The administrator shares no room with dave, so his entry comes from its role and not from a
    // membership.
    EXPECT_TRUE(adminChart->chart().userIdToLastModifiedPairs().contains(dave));
    EXPECT_FALSE(adminChart->chart().roomIdToLastModifiedPairs().contains(lonely));

    // Asking for "dave" by id gives nothing to carol: no record, picture or presence.
    carol->send(csp::UsersByUserIdsRequest(nextId(), ids({dave})));
    const auto users = carol->waitFor<csp::UsersByUserIdsResponse>();
    ASSERT_TRUE(users);
    // A user that may not be seen is left out without an error, just as an id that does not exist
    // would be.
    EXPECT_TRUE(users->users().isEmpty());
    // The picture really exists, so the "not found" below comes from visibility and not from a
    // missing row.
    ASSERT_TRUE(server.runSql(QStringLiteral("INSERT INTO user_picture VALUES (%1, x'01', 1, 2)").arg(dave)));
    carol->send(csp::UserPictureRequest(nextId(), dave, -1));
    const auto picture = carol->waitFor<csp::UserPictureResponse>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status(), csp::UserPictureResponse::StatusNotFound);
    carol->send(csp::PresenceStatusesRequest(nextId(), ids({dave})));
    const auto presence = carol->waitFor<csp::PresenceStatusesResponse>();
    ASSERT_TRUE(presence);
    EXPECT_TRUE(presence->presenceStatuses().isEmpty());

    // The administrator gets dave's record, without its password hash.
    admin->send(csp::UsersByUserIdsRequest(nextId(), ids({dave})));
    const auto adminUsers = admin->waitFor<csp::UsersByUserIdsResponse>();
    ASSERT_TRUE(adminUsers);
    // Fatal on purpose: the lookup of dave's record below means something only when the record has
    // arrived.
    ASSERT_EQ(adminUsers->users().userIds(), ids({dave}));
    EXPECT_TRUE(adminUsers->users().findByUserId(dave).passwordHash().isEmpty());
}

TEST_F(SyncTest, UsersComeWithoutPasswordHashesTheirOwnIncluded)
{
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    // The id 9999 belongs to no user. It has to be dropped without spoiling the answer for the
    // other three.
    alice->send(csp::UsersByUserIdsRequest(nextId(), ids({userId("admin"), userId("alice"), userId("bob"), 9999})));
    const auto response = alice->waitFor<csp::UsersByUserIdsResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->users().userIds(), ids({userId("admin"), userId("alice"), userId("bob")}));
    for (const User &user : response->users())
        EXPECT_TRUE(user.passwordHash().isEmpty()) << user.userName().toStdString();
    EXPECT_TRUE(response->users().findByUserId(userId("admin")).isAdmin());
    EXPECT_EQ(response->users().findByUserId(userId("bob")).userName(), QStringLiteral("bob"));
}

TEST_F(SyncTest, RoomsOfOtherUsersAreNeverSent)
{
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    alice->send(csp::RoomsByRoomIdsRequest(nextId(), ids({generalId, designId, operationsId})));
    const auto response = alice->waitFor<csp::RoomsByRoomIdsResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->rooms().roomIds(), ids({generalId, designId}));
    EXPECT_EQ(response->rooms().findByRoomId(designId).roomName(), QStringLiteral("Design"));
    EXPECT_EQ(response->userToRoomRelations().roomIds(), ids({generalId, designId}));
    // For a room alice is in, the answer carries the memberships of all four users and not just
    // her own.
    EXPECT_EQ(response->userToRoomRelations().selectByRoomId(generalId).size(), 4);
}

TEST_F(SyncTest, SummaryChecksumsPagesAndMapsMatchTheDatabase)
{
    // Together with the two demo messages "Design" then holds 252, which makes pages of 100, 100
    // and 52.
    addMessages(designId, userId("bob"), 250);
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);

    alice->send(csp::TextMessageSummaryChecksumsRequest(nextId(), 100));
    const auto checksums = alice->waitFor<csp::TextMessageSummaryChecksumsResponse>();
    ASSERT_TRUE(checksums);
    const QMap<qint64, QByteArray> &map = checksums->roomIdToChecksumMap();
    // QMap gives its keys in ascending order, so this also relies on "General" having the smaller
    // id.
    EXPECT_EQ(map.keys(), (QList<qint64>{generalId, designId}));
    // The checksum is taken over pages, so the expected value has to use the page size of the
    // request. Another size would give other pages and another checksum from the same messages.
    EXPECT_EQ(map.value(designId), messageMap(designId).paginate(100).calculateChecksum());
    EXPECT_EQ(map.value(generalId), messageMap(generalId).paginate(100).calculateChecksum());

    alice->send(csp::TextMessagePagesRequest(nextId(), designId, 100));
    const auto pages = alice->waitFor<csp::TextMessagePagesResponse>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->roomId(), designId);
    ASSERT_EQ(pages->textMessagePages().size(), 3);
    EXPECT_EQ(pages->textMessagePages(), messageMap(designId).paginate(100));

    // The middle page is a full one. Its smallest and largest id make the range for the next
    // request, and both ends count as inside, which is why exactly 100 entries are expected.
    const EntityPage second = pages->textMessagePages().at(1);
    const EntityIdRange range(second.minEntityId(), second.maxEntityId());
    alice->send(csp::TextMessageIdToLastModifiedRequest(nextId(), designId, range));
    const auto idMap = alice->waitFor<csp::TextMessageIdToLastModifiedResponse>();
    ASSERT_TRUE(idMap);
    EXPECT_EQ(idMap->requestedTextMessageIdRange(), range);
    EXPECT_EQ(idMap->textMessageIdToLastModifiedMap(), messageMap(designId).submap(range));
    EXPECT_EQ(idMap->textMessageIdToLastModifiedMap().size(), 100);

    // The last step of the sync: the ids of the map just received are used to fetch the messages
    // themselves.
    alice->send(csp::TextMessagesRequest(nextId(), idMap->textMessageIdToLastModifiedMap().entityIds()));
    const auto messages = alice->waitFor<csp::TextMessagesResponse>();
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->textMessages().textMessageIds(), idMap->textMessageIdToLastModifiedMap().entityIds());
    for (const TextMessage &message : messages->textMessages()) {
        EXPECT_EQ(message.roomId(), designId);
        EXPECT_EQ(message.userId(), userId("bob"));
        EXPECT_TRUE(message.text().startsWith(QStringLiteral("message ")));
    }
}

// However a client asks, an answer listing entities stays within about half a frame,
// and what it leaves out is left out so that the client asks again rather than delete.
TEST_F(SyncTest, PagesMapsAndMessagesAreCutByTheResponseBudget)
{
    const qint64 budget = ombrix_server::ServerOptions::ResponseByteBudget;
    // The number has to be large enough to pass the budget in both forms. As map entries, 270000
    // times 16 bytes is 4320000 bytes, so a budget raised to that or beyond would let the map come
    // whole and would need more messages here.
    addMessages(designId, userId("bob"), 270000);
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    const EntityIdToLastModifiedMap all = messageMap(designId);

    // Pages of one message each: the first ones, 64 bytes a page at most.
    alice->send(csp::TextMessagePagesRequest(nextId(), designId, 1));
    const auto pages = alice->waitFor<csp::TextMessagePagesResponse>();
    ASSERT_TRUE(pages);
    const EntityPageList allPages = all.paginate(1);
    // The cut keeps the pages with the smallest ids and drops the end, so the expected list is a
    // prefix of all pages.
    EXPECT_EQ(pages->textMessagePages(), allPages.mid(0, budget / 64));
    // The real client's page size gets them all.
    alice->send(csp::TextMessagePagesRequest(nextId(), designId, 100));
    const auto clientPages = alice->waitFor<csp::TextMessagePagesResponse>();
    ASSERT_TRUE(clientPages);
    EXPECT_EQ(clientPages->textMessagePages(), all.paginate(100));

    // The whole range: the map from its start, 16 bytes an entry, and the range answered
    // ends at the last id given.
    const EntityIdRange whole(0, std::numeric_limits<qint64>::max() / 2);
    alice->send(csp::TextMessageIdToLastModifiedRequest(nextId(), designId, whole));
    const auto map = alice->waitFor<csp::TextMessageIdToLastModifiedResponse>();
    ASSERT_TRUE(map);
    // Fatal, because lastKey below needs a map that is not empty.
    ASSERT_EQ(map->textMessageIdToLastModifiedMap().size(), budget / 16);
    const qint64 lastGiven = map->textMessageIdToLastModifiedMap().lastKey();
    EXPECT_EQ(map->requestedTextMessageIdRange(), EntityIdRange(0, lastGiven));
    EXPECT_EQ(map->textMessageIdToLastModifiedMap(), all.submap(EntityIdRange(0, lastGiven)));
    // Asked from there on, the rest comes whole with the range as asked.
    const EntityIdRange rest(lastGiven + 1, whole.maxEntityId());
    alice->send(csp::TextMessageIdToLastModifiedRequest(nextId(), designId, rest));
    const auto restMap = alice->waitFor<csp::TextMessageIdToLastModifiedResponse>();
    ASSERT_TRUE(restMap);
    EXPECT_EQ(restMap->requestedTextMessageIdRange(), rest);
    // The second range starts one past the last id given. No entry is then asked for twice or
    // skipped, and the two sizes have to add up to the whole.
    EXPECT_EQ(restMap->textMessageIdToLastModifiedMap().size() + map->textMessageIdToLastModifiedMap().size(),
              all.size());

    // Texts of 1.5 MB: two of them per answer, the smallest ids first.
    ASSERT_TRUE(server.runSql(QStringLiteral("DELETE FROM text_message WHERE room_id = %1;"
                                             " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5)"
                                             " INSERT INTO text_message (room_id, author_id, text, created_utc_ms,"
                                             " last_modified_utc_ms) SELECT %1, %2, hex(zeroblob(750000)), i, i FROM n")
                                  .arg(designId)
                                  .arg(userId("bob"))));
    const FlatSet<qint64> large = messageMap(designId).entityIds();
    ASSERT_EQ(large.size(), 5);
    alice->send(csp::TextMessagesRequest(nextId(), large));
    const auto messages = alice->waitFor<csp::TextMessagesResponse>();
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->textMessages().textMessageIds(), FlatSet<qint64>(large.values().mid(0, 2)));
    // The budget drops whole messages; those that are sent keep their full text.
    for (const TextMessage &message : messages->textMessages())
        EXPECT_EQ(message.text().size(), 1500000);
}

TEST_F(SyncTest, MessagesOfRoomsTheUserIsNotInAreRefusedOrLeftOut)
{
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    const FlatSet<qint64> operationsMessages = messageMap(operationsId).entityIds();
    // Were the room empty, the empty answers below would prove nothing about access.
    ASSERT_FALSE(operationsMessages.isEmpty());

    alice->send(csp::TextMessagePagesRequest(nextId(), operationsId, 100));
    // take hands the message over as its base type. The cast below is valid because exactly this
    // message type was asked for, and the pointer is checked before it is dereferenced.
    const auto pages = alice->take(csp::NetworkMessageType::TextMessagePagesResponse);
    ASSERT_TRUE(pages);
    EXPECT_TRUE(static_cast<const csp::TextMessagePagesResponse &>(*pages).textMessagePages().isEmpty());

    alice->send(csp::TextMessageIdToLastModifiedRequest(nextId(), operationsId, EntityIdRange(0, 1000000)));
    const auto map = alice->waitFor<csp::TextMessageIdToLastModifiedResponse>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->textMessageIdToLastModifiedMap().isEmpty());

    alice->send(csp::TextMessagesRequest(nextId(), operationsMessages));
    const auto messages = alice->waitFor<csp::TextMessagesResponse>();
    ASSERT_TRUE(messages);
    EXPECT_TRUE(messages->textMessages().isEmpty());

    // A minimum id of 0 asks for everything in the room, so only the missing membership can make
    // the bundle empty.
    QMap<qint64, qint64> bundleMap{{operationsId, 0}};
    alice->send(csp::TextMessageBundleRequest(nextId(), bundleMap));
    const auto bundle = alice->waitFor<csp::TextMessageBundleResponse>();
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->textMessages().isEmpty());

    alice->send(csp::AttachmentPagesRequest(nextId(), operationsId, 100));
    const auto attachmentPages = alice->waitFor<csp::AttachmentPagesResponse>();
    ASSERT_TRUE(attachmentPages);
    EXPECT_TRUE(attachmentPages->attachmentPages().isEmpty());
}

TEST_F(SyncTest, BadArgumentsAreRefusedAndTheConnectionStays)
{
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    // 1001 ids are one more than the limit of 1000. Whether they exist does not matter, since the
    // size of the request alone is to be refused.
    FlatSet<qint64> tooMany;
    for (qint64 id = 1; id <= 1001; ++id)
        tooMany.insert(id);
    // None of these responses carries an error on the wire: the refusal is a server error event.
    const struct
    {
        const char *name;
        std::function<void()> send;
        const char *reason;
    } cases[] = {
        {"page size 0", [&] { alice->send(csp::TextMessageSummaryChecksumsRequest(nextId(), 0)); }, "Page size 0"},
        {"negative page size", [&] { alice->send(csp::AttachmentPagesRequest(nextId(), designId, -5)); },
         "Page size -5"},
        {"huge page size", [&] { alice->send(csp::TextMessagePagesRequest(nextId(), designId, 1 << 30)); },
         "Page size"},
        {"inverted range",
         [&] { alice->send(csp::TextMessageIdToLastModifiedRequest(nextId(), designId, EntityIdRange(9, 3))); },
         "Invalid id range"},
        {"too many user ids", [&] { alice->send(csp::UsersByUserIdsRequest(nextId(), tooMany)); }, "At most 1000"},
        {"too many message ids", [&] { alice->send(csp::TextMessagesRequest(nextId(), tooMany)); }, "At most 1000"},
        {"too many bundle rooms",
         [&] {
             QMap<qint64, qint64> rooms;
             for (const qint64 id : tooMany)
                 rooms.insert(id, 0);
             alice->send(csp::TextMessageBundleRequest(nextId(), rooms));
         },
         "At most 1000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        // The next request goes out only after this event has come, so each explanation belongs to
        // the case that was just sent.
        const auto event = alice->waitFor<csp::ServerErrorEvent>();
        ASSERT_TRUE(event);
        EXPECT_TRUE(event->explanation().contains(QString::fromLatin1(c.reason))) << event->explanation().toStdString();
    }
    // Still served after all that.
    alice->send(csp::TextMessageSummaryChecksumsRequest(nextId(), 100));
    const auto checksums = alice->waitFor<csp::TextMessageSummaryChecksumsResponse>();
    ASSERT_TRUE(checksums);
    // Alice's two rooms are answered as usual, so the refusals neither closed the connection nor
    // logged her out.
    EXPECT_EQ(checksums->roomIdToChecksumMap().size(), 2);
}

// Asks for bundles from the minimum ids until one comes back empty; the sizes of the
// bundles in order, and every message received.
struct BundleRun
{
    QList<int> sizes;
    // Runs parallel to sizes: the same index describes the same bundle, here as the sum of its
    // encoded messages in bytes.
    QList<qint64> encodedSizes;
    QList<TextMessage> messages;
};

// Plays the client side of the bundle sync. After each bundle it raises the minimum id of a room
// past the newest message received from it, so a message with id 41 moves the minimum to 42, and
// then asks again with the updated map. The map is taken by value because it changes along the
// way.
BundleRun fetchBundles(ProtocolClient &client, QMap<qint64, qint64> minIds)
{
    BundleRun run;
    // The limit ends the run even if the server kept sending the same messages. The sizes
    // collected by then would fail the caller's comparison.
    for (int pass = 0; pass < 50; ++pass) {
        client.send(csp::TextMessageBundleRequest(nextId(), minIds));
        const auto bundle = client.waitFor<csp::TextMessageBundleResponse>();
        EXPECT_TRUE(bundle);
        // A missing answer ends the run like an empty one. The failure has been recorded by the
        // line above, and the caller gets what arrived until then.
        if (!bundle || bundle->textMessages().isEmpty())
            break;
        run.sizes.append(int(bundle->textMessages().size()));
        qint64 encoded = 0;
        for (const TextMessage &message : bundle->textMessages()) {
            // Measured with the serializer of the protocol, so the sum can be held against a
            // budget that is meant for encoded messages and not for bare text.
            encoded += csp::TextMessageSerializer::toByteArray(message).size();
            run.messages.append(message);
            // The larger value is kept, so the minimum never moves back, whatever the order of the
            // messages within a bundle.
            minIds[message.roomId()] = qMax(minIds[message.roomId()], message.textMessageId() + 1);
        }
        run.encodedSizes.append(encoded);
    }
    return run;
}

TEST_F(SyncTest, BundlesBringNewerMessagesOfEveryRoomOfTheUserUntilEmpty)
{
    addMessages(designId, userId("bob"), 250);
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    const BundleRun run = fetchBundles(*alice, {{generalId, 0}, {designId, 0}, {operationsId, 0}});
    // Small messages: "General" holds three demo messages, "Design" two and the 250 new
    // ones, all within one bundle; "Operations" is not alice's.
    EXPECT_EQ(run.sizes, (QList<int>{255}));
    FlatSet<qint64> expected = messageMap(generalId).entityIds();
    for (const qint64 id : messageMap(designId).entityIds())
        expected.insert(id);
    EXPECT_EQ(TextMessageSet(run.messages).textMessageIds(), expected);

    // From the minimum ids on: only what is newer.
    const qint64 newest = messageMap(designId).lastKey();
    // The minimum id itself is included: newest - 9 up to newest makes 10 messages. This counts on
    // the ids having no gaps there, as the 250 messages were inserted by a single statement.
    const BundleRun rest = fetchBundles(*alice, {{designId, newest - 9}});
    EXPECT_EQ(rest.sizes, (QList<int>{10}));
}

// Large messages among small ones: each bundle stops before the message that would pass
// 2 MiB of encoded messages; one larger than that goes alone; together the bundles bring
// every message once, room by room in id order.
TEST_F(SyncTest, BundlesAreCutByTheEncodedSizeOfTheirMessages)
{
    const qint64 bob = userId("bob");
    // The demo messages would shift the bundle sizes, so the test starts without any message.
    ASSERT_TRUE(server.runSql(QStringLiteral("DELETE FROM text_message")));
    // Inserts count messages of exactly textBytes characters. hex doubles the length of the blob,
    // so substr cuts the result back: for 20, the 40 digits become 20. The digits are ASCII and
    // take one byte each in UTF-8.
    const auto add = [&](qint64 room, int count, int textBytes) {
        ASSERT_TRUE(server.runSql(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3)"
                           " INSERT INTO text_message (room_id, author_id, text, created_utc_ms, last_modified_utc_ms)"
                           " SELECT %1, %2, substr(hex(zeroblob(%4)), 1, %4), 1000 + i, 1000 + i FROM n")
                .arg(room)
                .arg(bob)
                .arg(count)
                .arg(textBytes)));
    };
    constexpr int Large = 1500000; // about 0.7 of the budget
    constexpr int Huge = 3000000;  // beyond the budget, within a frame
    // The order of these calls matters. Later inserts get higher ids, so the calls lay down the
    // order in which the server meets small and large messages within each room.
    add(generalId, 20, 20);
    add(generalId, 1, Huge);
    add(generalId, 29, 20);
    add(designId, 99, 20);
    add(designId, 1, Large);
    add(designId, 99, 20);
    add(designId, 1, Large);
    add(designId, 100, 20);

    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    const BundleRun run = fetchBundles(*alice, {{generalId, 0}, {designId, 0}});
    // "General" comes first: 20 small, then the huge one alone, then the 29 small and
    // "Design" up to its second large message, then the rest.
    EXPECT_EQ(run.sizes, (QList<int>{20, 1, 29 + 199, 101}));
    constexpr qint64 Budget = 2 * 1024 * 1024;
    for (qsizetype i = 0; i < run.sizes.size(); ++i) {
        // A bundle of one message is exempt, since a message larger than the budget could
        // otherwise never be delivered.
        if (run.sizes.at(i) > 1)
            EXPECT_LE(run.encodedSizes.at(i), Budget) << i;
    }
    // Compared as lists and not as sets, so that a message sent twice or out of order fails as
    // well.
    QList<qint64> received;
    for (const TextMessage &message : run.messages)
        received.append(message.textMessageId());
    // keys gives the ids of a room in ascending order; "General" is put first as the room with the
    // smaller id.
    QList<qint64> expected = messageMap(generalId).keys();
    expected += messageMap(designId).keys();
    EXPECT_EQ(received, expected);
}

TEST_F(SyncTest, AttachmentChecksumsOfRoomsWithoutAttachmentsAgreeWithAnEmptyMap)
{
    auto bob = login(ServerFixture::UserBob);
    ASSERT_TRUE(bob);
    bob->send(csp::AttachmentSummaryChecksumsRequest(nextId(), 100));
    const auto checksums = bob->waitFor<csp::AttachmentSummaryChecksumsResponse>();
    ASSERT_TRUE(checksums);
    // Rooms without attachments are still listed, each with a checksum, and not left out of the
    // map.
    EXPECT_EQ(checksums->roomIdToChecksumMap().keys(), (QList<qint64>{generalId, designId}));
    // The expected value is the checksum of an empty page list, which a side that holds no
    // attachments works out in the same way, so both agree without further requests.
    for (const QByteArray &checksum : checksums->roomIdToChecksumMap())
        EXPECT_EQ(checksum, EntityIdToLastModifiedMap().paginate(100).calculateChecksum());
    bob->send(csp::AttachmentsRequest(nextId(), ids({1, 2, 3})));
    const auto attachments = bob->waitFor<csp::AttachmentsResponse>();
    ASSERT_TRUE(attachments);
    EXPECT_TRUE(attachments->attachments().isEmpty());
}

// Works out the expected picture checksum independently of the server: SHA-1 over the id and the
// modification time of each picture, both as 8 bytes in little-endian order. A time of 700, or
// 0x02BC, goes in as BC 02 followed by six zero bytes. The pairs are hashed as given, so callers
// have to list them in the server's order, by ascending id in these tests.
QByteArray pictureDigest(const QList<std::pair<qint64, qint64>> &pairs)
{
    QByteArray bytes;
    for (const auto &[id, lastModified] : pairs) {
        for (const qint64 value : {id, lastModified}) {
            char le[8];
            // A fixed byte order keeps the digest the same on any host.
            qToLittleEndian<qint64>(value, le);
            bytes.append(le, 8);
        }
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

TEST_F(SyncTest, UserPicturesFollowChecksumsAndLastModifiedTimes)
{
    // The last column is the modification time, which the digest and the requests below work with:
    // 700 for bob and 800 for carol.
    ASSERT_TRUE(server.runSql(
        QStringLiteral("INSERT INTO user_picture VALUES (%1, x'89504e47', 500, 700);"
                       " INSERT INTO user_picture VALUES (%2, x'ffd8ffe0', 600, 800);")
            .arg(userId("bob"))
            .arg(userId("carol"))));
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    alice->send(csp::UserPicturesChecksumRequest(nextId()));
    const auto checksum = alice->waitFor<csp::UserPicturesChecksumResponse>();
    ASSERT_TRUE(checksum);
    EXPECT_EQ(checksum->byMutualRoomsUserPicturesChecksum(),
              pictureDigest({{userId("bob"), 700}, {userId("carol"), 800}}));
    // The checksum over all users is filled for the administrator only, as the end of this test
    // shows.
    EXPECT_TRUE(checksum->allUserPicturesChecksum().isEmpty());

    // The last argument is the modification time of the copy the client holds. No stored picture
    // here has -1, so the picture is sent in full.
    alice->send(csp::UserPictureRequest(nextId(), userId("bob"), -1));
    const auto fresh = alice->waitFor<csp::UserPictureResponse>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status(), csp::UserPictureResponse::CreatedOrUpdated);
    EXPECT_EQ(fresh->userPicture().imageData(), QByteArray::fromHex("89504e47"));
    EXPECT_EQ(fresh->userPicture().lastModifiedUtcMillis(), 700);

    // The time now equals the stored one, so the answer is only a status.
    alice->send(csp::UserPictureRequest(nextId(), userId("bob"), 700));
    const auto same = alice->waitFor<csp::UserPictureResponse>();
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status(), csp::UserPictureResponse::StatusNotModified);

    // Alice shares "General" with admin and may see that user, so "not found" here really means
    // that there is no picture.
    alice->send(csp::UserPictureRequest(nextId(), userId("admin"), -1));
    const auto none = alice->waitFor<csp::UserPictureResponse>();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status(), csp::UserPictureResponse::StatusNotFound);
    EXPECT_EQ(none->userId(), userId("admin"));

    auto admin = login(ServerFixture::AdministratorName);
    ASSERT_TRUE(admin);
    admin->send(csp::UserPicturesChecksumRequest(nextId()));
    const auto adminChecksum = admin->waitFor<csp::UserPicturesChecksumResponse>();
    ASSERT_TRUE(adminChecksum);
    // Both checksums cover the same two pictures here, because alice meets everyone who has one.
    EXPECT_EQ(adminChecksum->allUserPicturesChecksum(),
              pictureDigest({{userId("bob"), 700}, {userId("carol"), 800}}));
}

TEST_F(SyncTest, RoomPicturesOfOtherRoomsAreNotFound)
{
    ASSERT_TRUE(server.runSql(QStringLiteral("INSERT INTO room_picture VALUES (%1, x'0102', 10, 20);"
                                             " INSERT INTO room_picture VALUES (%2, x'0304', 30, 40);")
                                  .arg(designId)
                                  .arg(operationsId)));
    auto alice = login(ServerFixture::UserAlice);
    ASSERT_TRUE(alice);
    alice->send(csp::RoomPicturesChecksumRequest(nextId()));
    const auto checksum = alice->waitFor<csp::RoomPicturesChecksumResponse>();
    ASSERT_TRUE(checksum);
    // The stored picture of "Operations" must not enter the digest, or alice could tell from a
    // changed checksum that a foreign room had changed.
    EXPECT_EQ(checksum->roomPicturesChecksum(), pictureDigest({{designId, 20}}));

    alice->send(csp::RoomPictureRequest(nextId(), designId, -1));
    const auto design = alice->waitFor<csp::RoomPictureResponse>();
    ASSERT_TRUE(design);
    EXPECT_EQ(design->status(), csp::RoomPictureResponse::CreatedOrUpdated);
    EXPECT_EQ(design->roomPicture().imageData(), QByteArray::fromHex("0102"));

    // This picture is in the database. The answer is the same as for a room without one, and
    // carries no image data.
    alice->send(csp::RoomPictureRequest(nextId(), operationsId, -1));
    const auto operations = alice->waitFor<csp::RoomPictureResponse>();
    ASSERT_TRUE(operations);
    EXPECT_EQ(operations->status(), csp::RoomPictureResponse::StatusNotFound);
    EXPECT_TRUE(operations->roomPicture().imageData().isEmpty());
}

TEST_F(SyncTest, PicturesSetByTheirOwnersAreAnnouncedAndRemovable)
{
    auto alice = login(ServerFixture::UserAlice);
    auto bob = login(ServerFixture::UserBob);
    // Both are logged in before the first picture is set, so bob is connected when the change is
    // announced.
    ASSERT_TRUE(alice && bob);
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a464946");

    alice->send(csp::SetUserPictureRequest(nextId(), alice->userId(), jpeg, UserPictureProperties()));
    const auto set = alice->waitFor<csp::SetUserPictureResponse>();
    ASSERT_TRUE(set);
    EXPECT_FALSE(set->error().hasError());
    const auto changed = bob->waitFor<csp::UserPictureChangedEvent>();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->userPicture().userId(), alice->userId());
    EXPECT_EQ(changed->userPicture().imageData(), jpeg);
    bob->send(csp::UserPicturesChecksumRequest(nextId()));
    const auto checksum = bob->waitFor<csp::UserPicturesChecksumResponse>();
    ASSERT_TRUE(checksum);
    // The server chooses the modification time when it stores the picture, so the test takes it
    // from the event that bob received. The digest then also shows that the event and the stored
    // row agree.
    EXPECT_EQ(checksum->byMutualRoomsUserPicturesChecksum(),
              pictureDigest({{alice->userId(), changed->userPicture().lastModifiedUtcMillis()}}));

    // The image is the same valid one as before and only the target user differs, so the error is
    // about whose picture it is.
    alice->send(csp::SetUserPictureRequest(nextId(), bob->userId(), jpeg, UserPictureProperties()));
    const auto foreign = alice->waitFor<csp::SetUserPictureResponse>();
    ASSERT_TRUE(foreign);
    EXPECT_TRUE(foreign->error().hasError());

    // Alice moderates "Design"; bob does not.
    bob->send(csp::SetRoomPictureRequest(nextId(), designId, jpeg, RoomPictureProperties()));
    const auto notModerator = bob->waitFor<csp::SetRoomPictureResponse>();
    ASSERT_TRUE(notModerator);
    EXPECT_TRUE(notModerator->error().hasError());
    alice->send(csp::SetRoomPictureRequest(nextId(), designId, jpeg, RoomPictureProperties()));
    ASSERT_TRUE(alice->waitFor<csp::SetRoomPictureResponse>());
    const auto roomChanged = bob->waitFor<csp::RoomPictureChangedEvent>();
    ASSERT_TRUE(roomChanged);
    EXPECT_EQ(roomChanged->roomPicture().imageData(), jpeg);

    // Setting empty image data removes the picture. The others learn of it through the same event
    // as for a new picture, with no image data in it.
    alice->send(csp::SetRoomPictureRequest(nextId(), designId, QByteArray(), RoomPictureProperties()));
    ASSERT_TRUE(alice->waitFor<csp::SetRoomPictureResponse>());
    const auto removed = bob->waitFor<csp::RoomPictureChangedEvent>();
    ASSERT_TRUE(removed);
    EXPECT_TRUE(removed->roomPicture().imageData().isEmpty());
    // The event alone would not show that the stored picture is gone, so it is asked for once
    // more. The -1 rules out a "not modified" answer.
    bob->send(csp::RoomPictureRequest(nextId(), designId, -1));
    const auto gone = bob->waitFor<csp::RoomPictureResponse>();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status(), csp::RoomPictureResponse::StatusNotFound);
}

} // namespace
