/*
 * Lets a client's controller, network and engine sync with a scripted server, then checks the rows
 * that the cycle leaves locally and the requests it costs. The fixture seeds the same users, rooms
 * and messages for each test. Several tests sync once, log out, change the server's tables
 * directly and sync again, so the second cycle has a known difference to close. Rows are compared
 * by expectEqualToServer, cost by the server's request counts and bundle sizes, which pile up
 * until a test clears them. Switches on the server make it withhold or garble answers, to show
 * that a step which cannot finish ends and lets the cycle go on.
 */
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "testkit/EventLoopWait.h"

#include <QList>
#include <memory>

#include "ScriptedSyncServer.h"

#include "AttachmentEngine.h"
#include "EngineEvents.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "impl/FetchTextMessagesSyncRoutine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using testkit::ClientProfile;
using controller_test::ScriptedSyncServer;
using Type = client_server_protocol::NetworkMessageType;

namespace {

// The modification time depends on the id, so rows differ in it: user 8 gets 1008, user 9 gets
// 1009. A test that changes a user must pass a later time, as 7000 is.
User user(qint64 id, const char *name)
{
    return User(id, QString::fromLatin1(name), QStringLiteral("hash-of-%1").arg(id), UserStatus::Active, false,
                UserProperties(), 1000, 1000 + id);
}

Room room(qint64 id)
{
    return Room(id, RoomType::Public, QStringLiteral("room %1").arg(id), RoomProperties(), 1000, 2000 + id);
}

UserToRoomRelationSet members(qint64 roomId, std::initializer_list<qint64> userIds)
{
    QList<UserToRoomRelation> relations;
    for (qint64 userId : userIds)
        relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    return UserToRoomRelationSet(relations);
}

// Both times come from the id, so message 20 carries 5020. The default author 8 is a member of all
// three seeded rooms, and is not the user the client logs in as.
TextMessage message(qint64 id, qint64 roomId, qint64 authorId = 8)
{
    return TextMessage(id, authorId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("text %1").arg(id), TextMessageProperties(), 5000 + id, 5000 + id);
}

// Each test gets a fresh server and a client that has not logged in yet, so a test can still set
// server switches or add rows before the first sync.
class SyncCycleTest : public ::testing::Test
{
protected:
    // User 7, alice, belongs to rooms 1 and 2 but not to room 3. She should therefore receive 150
    // + 30 = 180 messages, while the five of room 3 must stay away. The id gaps between the rooms
    // (151 to 199, 230 to 299) leave space for tests to insert messages below the newest id she
    // has.
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test waits for a login to
        // a server that does not listen.
        ASSERT_TRUE(server.isListening());
        server.addUser(user(ScriptedSyncServer::MyUserId, "alice"));
        server.addUser(user(8, "bob"));
        server.addUser(user(9, "carol"));
        server.addUser(user(10, "dave"));
        server.addRoom(room(1), members(1, {7, 8}));
        server.addRoom(room(2), members(2, {7, 8, 9}));
        server.addRoom(room(3), members(3, {8, 10}));
        for (qint64 id = 1; id <= 150; ++id)
            server.putTextMessage(message(id, 1));
        for (qint64 id = 200; id < 230; ++id)
            server.putTextMessage(message(id, 2));
        for (qint64 id = 300; id < 305; ++id)
            server.putTextMessage(message(id, 3));
        client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
    }

    // The wait for Offline matters because callers change the server's tables next, and the change
    // must fall between two cycles, not into a live connection. A failed ASSERT here leaves this
    // helper, not the calling test.
    void logoutAndWait()
    {
        client->network()->logout();
        ASSERT_TRUE(testkit::waitUntil([&] { return client->network()->networkState() == NetworkState::Offline; }));
    }

    // The client holds what the server shows alice, row by row; other users' password
    // hashes are blank.
    void expectEqualToServer()
    {
        Engine *engine = client->engine();
        const UsersToRoomsChart chart = server.chart();
        const UserSet users = engine->userEngine()->allUsers();
        // Checked before the loop: once the id sets are equal, each local user has a server row to
        // be compared with, and no user of the chart is missing locally.
        ASSERT_EQ(users.userIds(), chart.userIdToLastModifiedPairs().entityIds());
        for (const User &local : users.list()) {
            const User remote = server.m_users.value(local.userId());
            const bool isMe = local.userId() == ScriptedSyncServer::MyUserId;
            EXPECT_EQ(local, User(remote.userId(), remote.userName(), isMe ? remote.passwordHash() : QString(),
                                  remote.status(), remote.isAdmin(), remote.properties(), remote.createdUtcMillis(),
                                  remote.lastModifiedUtcMillis()))
                << local.toString().toStdString();
        }
        // Built in the order of the chart's keys, since the comparison below is between lists and
        // so depends on order as well as content.
        QList<Room> rooms;
        for (qint64 roomId : chart.roomIdToLastModifiedPairs().keys())
            rooms.append(server.m_rooms.value(roomId));
        EXPECT_EQ(engine->roomEngine()->allRooms().list(), rooms);
        EXPECT_EQ(engine->userToRoomRelationEngine()->allUserToRoomRelations().list(),
                  chart.userToRoomRelations().list());
        // The id-to-time map is compared first, which finds missing, surplus and outdated messages
        // at once; the loop inside then compares full rows, catching a wrong text under a right
        // time.
        for (qint64 roomId : chart.roomIdToLastModifiedPairs().keys()) {
            const EntityIdToLastModifiedMap serverMap = server.textMessageMap(roomId);
            ASSERT_EQ(engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId), serverMap);
            for (qint64 id : serverMap.keys())
                EXPECT_EQ(engine->textMessageEngine()->findTextMessageByTextMessageId(id),
                          server.m_textMessages.value(id));
        }
        // Message 300 is in room 3, of which alice is no member. The loops above look at rooms of
        // the chart, so a leaked message would pass them unseen.
        EXPECT_TRUE(engine->textMessageEngine()->findTextMessageByTextMessageId(300).isNull());
    }

    // Members are destroyed in reverse order, so the client goes while the server it talks to
    // still exists. Keep the server declared first.
    ScriptedSyncServer server;
    std::unique_ptr<ClientProfile> client;
};

TEST_F(SyncCycleTest, FirstLoginCopiesTheServerAndTheSecondCostsOnlyChecksums)
{
    ASSERT_TRUE(client->loginAndSync());
    expectEqualToServer();
    // 150 messages of room 1 and 30 of room 2 fit one bundle; the empty bundle after it tells the
    // client that it has them all.
    EXPECT_EQ(server.m_bundleSizes, QList<int>({180, 0}));

    logoutAndWait();
    // Without this the counts below would include the requests of the first login.
    server.clearReceived();
    ASSERT_TRUE(client->loginAndSync());
    for (Type::Value type : {Type::UsersToRoomsChartRequest, Type::TextMessageBundleRequest,
                             Type::TextMessageSummaryChecksumsRequest, Type::AttachmentSummaryChecksumsRequest,
                             Type::UserPicturesChecksumRequest, Type::RoomPicturesChecksumRequest})
        EXPECT_EQ(server.receivedCount(type), 1) << Type(type).name().toStdString();
    // These fetch pages, id maps or rows, and are needed only after a checksum or the chart has
    // shown a difference. Equal data must cost none of them.
    for (Type::Value type : {Type::UsersByUserIdsRequest, Type::RoomsByRoomIdsRequest, Type::TextMessagePagesRequest,
                             Type::TextMessageIdToLastModifiedRequest, Type::TextMessagesRequest,
                             Type::UserPictureRequest, Type::RoomPictureRequest})
        EXPECT_EQ(server.receivedCount(type), 0) << Type(type).name().toStdString();
}

TEST_F(SyncCycleTest, NewMessagesComeInBundlesAndEditsAndDeletesAreRepaired)
{
    ASSERT_TRUE(client->loginAndSync());
    logoutAndWait();

    // 250 ids above 229, the newest that alice has, so the bundles bring them.
    for (qint64 id = 1000; id < 1250; ++id)
        server.putTextMessage(message(id, 1));
    // This is a copy, so the change reaches the server only with the put below. The new time 90000
    // replaces 5020, which makes the edit visible to a comparison of modification times.
    TextMessage edited = server.m_textMessages.value(20);
    edited.setText(QStringLiteral("edited"));
    edited.setLastModifiedUtcMillis(90000);
    server.putTextMessage(edited);
    // One deletion in each of the two rooms, so both need a repair.
    server.removeTextMessage(30);
    server.removeTextMessage(210);
    server.m_bundleSizes.clear();

    ASSERT_TRUE(client->loginAndSync());
    // Exactly the 250 new messages: the edit of message 20 lies below the newest id and does not
    // travel in a bundle, nor do the deletions. The comparison step has to bring those.
    EXPECT_EQ(server.m_bundleSizes, QList<int>({250, 0}));
    expectEqualToServer();
    EXPECT_EQ(client->engine()->textMessageEngine()->findTextMessageByTextMessageId(20).text(),
              QStringLiteral("edited"));
}

// A bundle is stored a piece of messages at a time, each piece with the attachments of its
// messages, so that no turn of the event loop stores a whole bundle.
TEST_F(SyncCycleTest, ABundleIsStoredInPiecesEachWithTheAttachmentsOfItsMessages)
{
    // Messages near the start, the middle and the end of the bundle, the last one in room 2. Their
    // attachments get the ids 9005, 9070, 9140 and 9210.
    for (const qint64 textMessageId : {5, 70, 140, 210}) {
        const qint64 roomId = textMessageId < 200 ? 1 : 2;
        const qint64 attachmentId = 9000 + textMessageId;
        server.m_bundleAttachments.insert(
            attachmentId, Attachment(attachmentId, textMessageId, roomId, AttachmentState::ReadyForDownloadFromServerToClient,
                                     QStringLiteral("file%1.txt").arg(textMessageId), 10, QByteArray(20, 'c'),
                                     AttachmentProperties(), 6000, 6000));
    }
    QList<qsizetype> pieceSizes;
    FlatSet<qint64> storedIds;
    QList<qint64> attachmentsWithoutTheirMessage;
    // Declared after the lists that the handler fills, so it is destroyed before them and takes
    // the connection along. The engine belongs to the fixture and outlives all of these locals.
    QObject context;
    QObject::connect(client->engine(), &Engine::engineEvent, &context, [&](const EngineEvent &event) {
        if (event.type() == EngineEventType::TextMessagesCreated) {
            const TextMessageSet &messages = static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages();
            pieceSizes.append(messages.size());
            storedIds.unite(messages.textMessageIds());
        } else if (event.type() == EngineEventType::AttachmentCreated) {
            const Attachment &attachment = static_cast<const AttachmentCreatedEngineEvent &>(event).attachment();
            // Checked at the moment of the event, since the order is what counts: an attachment
            // announced before its message would look right once the sync is over.
            if (!storedIds.contains(attachment.textMessageId()))
                attachmentsWithoutTheirMessage.append(attachment.attachmentId());
        }
    });

    ASSERT_TRUE(client->loginAndWaitForFirstSync());
    EXPECT_EQ(server.m_bundleSizes, QList<int>({180, 0}));
    // All 180 messages came in one bundle, so three or more events show that the client did the
    // splitting, not the server.
    EXPECT_GE(pieceSizes.size(), 3);
    for (const qsizetype size : pieceSizes)
        EXPECT_LE(size, controller_impl::FetchTextMessagesSyncRoutine::PieceSize);
    EXPECT_TRUE(attachmentsWithoutTheirMessage.isEmpty());
    for (const Attachment &attachment : std::as_const(server.m_bundleAttachments))
        EXPECT_EQ(client->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachment.attachmentId())
                      .textMessageId(),
                  attachment.textMessageId());
    expectEqualToServer();
}

// A few messages of about 0.7 of a bundle's byte budget among many small ones: the server
// cuts its bundles before the message that would pass the budget, and the client still
// ends with every row of the server and nothing fetched twice.
TEST_F(SyncCycleTest, BundlesCutBySizeBringEveryMessageOnce)
{
    // One such text fits a bundle, two do not: 0.7 + 0.7 = 1.4 of the budget. Each large message
    // after the first therefore forces a cut before itself.
    const QString large(int(ScriptedSyncServer::BundleByteBudget * 7 / 10), QLatin1Char('x'));
    for (const qint64 id : {100, 120, 140}) {
        TextMessage big = message(id, 1);
        big.setText(large);
        server.putTextMessage(big);
    }
    TextMessage big = message(210, 2);
    big.setText(large);
    server.putTextMessage(big);

    ASSERT_TRUE(client->loginAndWaitForFirstSync());
    // Room 1 up to 119 (one large message), 120 to 139, from 140 to the end of room 1 and
    // room 2 up to 209, then 210 to the end; then the empty bundle.
    EXPECT_EQ(server.m_bundleSizes, QList<int>({119, 20, 11 + 10, 20, 0}));
    expectEqualToServer();
    // The cuts left no gap, so the comparison step had nothing to ask for by id.
    EXPECT_EQ(server.receivedCount(Type::TextMessagesRequest), 0);
}

TEST_F(SyncCycleTest, ChangedUsersRoomsAndMembershipsFollowTheServer)
{
    ASSERT_TRUE(client->loginAndSync());
    logoutAndWait();

    // carol renamed to "bob" after bob left for "robert"; dave joins room 2; room 1 goes.
    server.addUser(User(8, QStringLiteral("robert"), QStringLiteral("h"), UserStatus::Active, false,
                        UserProperties(), 1000, 7000));
    // The name "bob" still belongs to user 8 in the client's rows when this cycle starts, so the
    // two renames depend on each other.
    server.addUser(User(9, QStringLiteral("bob"), QStringLiteral("h"), UserStatus::Active, false, UserProperties(),
                        1000, 7001));
    server.m_relations.insert(UserToRoomRelation(10, 2, UserToRoomRelationProperties()));
    // The server keeps memberships, rooms and messages in separate tables, so room 1 has to be
    // taken out of each; ids 1 to 150 are all of its messages.
    server.m_relations.removeAllByRoomId(1);
    server.m_rooms.remove(1);
    for (qint64 id = 1; id <= 150; ++id)
        server.removeTextMessage(id);

    ASSERT_TRUE(client->loginAndSync());
    expectEqualToServer();
}

TEST_F(SyncCycleTest, APassThatChangesNothingEndsTheStepWithACriticalLine)
{
    ASSERT_TRUE(client->loginAndSync());
    logoutAndWait();
    // A message the bundles never bring (it lies below the newest one) and that the
    // server then fails to send when asked by id.
    server.putTextMessage(message(151, 2));
    // Ids 151 and 199 both fall in the gap below 200, the first seeded message of room 2.
    server.putTextMessage(message(199, 2));
    server.m_withholdTextMessages = true;

    // Created after the first login, so a line found here comes from the second cycle.
    testkit::LogCapture log;
    ASSERT_TRUE(client->loginAndSync());
    EXPECT_TRUE(log.anyContains(QStringLiteral("makes no progress"))) << log.messages().join('\n').toStdString();
    // The step ended instead of repeating: each repeat would cost three more requests.
    EXPECT_LE(server.receivedCount(Type::TextMessagesRequest), 3);
}

TEST_F(SyncCycleTest, PagesThatAgreeDespiteADifferentChecksumRestartTheComparisonOnce)
{
    ASSERT_TRUE(client->loginAndSync());
    logoutAndWait();
    // Set after a full sync, so both sides hold the same rows and the checksums are the one thing
    // that differs.
    server.m_garbleRoomChecksums = true;
    server.clearReceived();
    testkit::LogCapture log;
    ASSERT_TRUE(client->loginAndSync());
    // Stage 1 again after the agreeing pages; the same difference a second time ends the
    // step, and the cycle goes on to the attachments.
    EXPECT_EQ(server.receivedCount(Type::TextMessagePagesRequest), 1);
    // One request for the first comparison and one for the restart. A third would mean that the
    // step keeps looping on a difference it cannot resolve.
    EXPECT_EQ(server.receivedCount(Type::TextMessageSummaryChecksumsRequest), 2);
    EXPECT_EQ(server.receivedCount(Type::AttachmentSummaryChecksumsRequest), 1);
    EXPECT_TRUE(log.anyContains(QStringLiteral("makes no progress")));
}

TEST_F(SyncCycleTest, AChartUserThatNeverComesBackEndsTheStepInsteadOfRepeating)
{
    // User 9 is a member of room 2, so the chart names her while her row never arrives.
    server.m_withheldUserId = 9;
    testkit::LogCapture log;
    ASSERT_TRUE(client->loginAndSync());
    EXPECT_TRUE(log.anyContains(QStringLiteral("makes no progress")));
    // Users 7 and 8 stored in the first pass, user 9 asked for again in the second, and
    // the third finds nothing changed.
    EXPECT_EQ(server.receivedCount(Type::UsersToRoomsChartRequest), 3);
    // Users that did arrive are kept, although the step as a whole gave up.
    EXPECT_FALSE(client->engine()->userEngine()->findUserByUserId(8).isNull());
    // The rest of the cycle still ran.
    EXPECT_EQ(server.receivedCount(Type::TextMessageBundleRequest), 1);
    EXPECT_EQ(server.receivedCount(Type::AttachmentSummaryChecksumsRequest), 1);
}

TEST_F(SyncCycleTest, ForcedUserSyncFetchesEveryUserAgain)
{
    ASSERT_TRUE(client->loginAndSync());
    // The client stays logged in and already has all rows, so an ordinary cycle would ask for no
    // users; the one request counted below is due to the force.
    server.clearReceived();
    client->controller()->startForceSyncUsers();
    ASSERT_TRUE(client->waitForSyncEnd());
    EXPECT_EQ(server.receivedCount(Type::UsersByUserIdsRequest), 1);
    expectEqualToServer();
}

TEST_F(SyncCycleTest, ProgressNamesEveryStepAndEndsComplete)
{
    QList<SyncProgressInfo> seen;
    QObject context;
    QObject::connect(client->controller(), &Controller::syncProgressInfoChanged, &context,
                     [&] { seen.append(client->controller()->syncProgressInfo()); });
    ASSERT_TRUE(client->loginAndSync());
    ASSERT_FALSE(seen.isEmpty());
    // Picks the report with the most steps, as an early report may not list them all and one after
    // the end may list none.
    SyncProgressInfo last;
    for (const SyncProgressInfo &info : seen) {
        if (info.syncRoutineProgressMap().size() > last.syncRoutineProgressMap().size())
            last = info;
    }
    EXPECT_EQ(last.syncRoutineProgressMap().keys(),
              QStringList({QStringLiteral("1. Synchronizing Users and Rooms"),
                           QStringLiteral("2. Synchronizing User Pictures"),
                           QStringLiteral("3. Synchronizing Room Pictures"),
                           QStringLiteral("4. Downloading text messages from the server"),
                           QStringLiteral("5. Synchronizing Text Messages"),
                           QStringLiteral("6. Synchronizing Attachments")}));
    // Before the cycle went away every step had reached 1.0.
    SyncProgressInfo final;
    // Each report with steps overwrites the one before, which leaves the latest that still had
    // any.
    for (const SyncProgressInfo &info : seen) {
        if (!info.syncRoutineProgressMap().isEmpty())
            final = info;
    }
    EXPECT_FALSE(final.isInProgress());
    EXPECT_DOUBLE_EQ(final.overallProgress(), 1.0);
}

} // namespace
