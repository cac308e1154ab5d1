/*
 * Runs a complete client against a ScriptedSyncServer and checks what its background routines do
 * once it is logged in. The fixture fills the server, logs in as user 7 and waits for the first
 * sync; the tests then push server messages over the latest connection, or change the local model,
 * and look at the engines, the model or the messages the server received. Work on both sides needs
 * the event loop, so effects are awaited with waitUntil. Several tests push a last message as a
 * marker and, once its effect shows, take the earlier ones as handled.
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
#include "LocalDataItemEngine.h"
#include "RoomPool.h"
#include "RoomPictureEngine.h"
#include "UserPictureEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserPool.h"
#include "typing/TypingStates.h"

#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "user_picture/UserPictureChangedEvent.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/TextMessageDeletedEvent.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/update/TextMessageChangedEvent.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfosResponse.h"

#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ClientProfile;
using controller_test::ScriptedSyncServer;
using Type = csp::NetworkMessageType;

namespace {

// User 7 and room 1 are the ones SetUp adds, so the message fits the synced data. The times grow
// with the id: message 2 gets 2002.
TextMessage message(qint64 id, const QString &text)
{
    return TextMessage(id, 7, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 2000 + id, 2000 + id);
}

// The messages of one type the server received on a connection that pass the filter.
template <typename T, typename Filter>
QList<const T *> received(const testkit::TlsPeerConnection &connection, Filter accept)
{
    // The type is compared before the cast, so the filter sees only objects of type T. The
    // pointers are borrowed from the connection's message list and must not outlive it.
    QList<const T *> list;
    for (const auto &m : connection.messages()) {
        if (m->type() == T().type() && accept(static_cast<const T &>(*m)))
            list.append(static_cast<const T *>(m.get()));
    }
    return list;
}

// Gives each test a fresh server and a client that has finished its first sync. A failed assertion
// in SetUp keeps the test body from running, so the tests may use the client without checking it.
class RoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        // The user, the room and the message must be in place before the login, because the sync
        // that follows it is what brings them to the client. Tests rely on room 1 and message 1
        // being stored.
        server.addUser(User(7, QStringLiteral("alice"), QString(), UserStatus::Active, false, UserProperties(), 1, 1));
        server.addRoom(Room(1, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1),
                       UserToRoomRelationSet({UserToRoomRelation(7, 1, UserToRoomRelationProperties())}));
        server.putTextMessage(message(1, QStringLiteral("first")));
        client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
        ASSERT_TRUE(client->loginAndSync());
    }

    // Sends over the most recent connection without waiting; the effect shows only after the event
    // loop has run.
    void push(const csp::NetworkMessage &message) { server.peer().lastConnection()->sendMessage(message); }

    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    ScriptedSyncServer server;
    std::unique_ptr<ClientProfile> client;
};

TEST_F(RoutinesTest, LoginAsksForPermissionsPresencePingsAndSessionsAndSendsTheSettings)
{
    const QList<short> types = server.peer().lastConnection()->messageTypes();
    // Gives the position of the first message of a type, or -1 when none arrived. One helper thus
    // serves both the presence checks and the order checks.
    const auto indexOf = [&](Type::Value type) { return types.indexOf(short(type)); };
    for (Type::Value type :
         {Type::BasicGlobalPermissionsRequest, Type::BasicPublicRoomPermissionsRequest,
          Type::BasicPrivateRoomPermissionsRequest, Type::PresenceStatusesRequest, Type::PingTimesRequest,
          Type::UserSessionInfosRequest, Type::SetUserSessionDiagnosticSettingsRequest,
          Type::SetUserPushNotificationOptionsRequest})
        EXPECT_GE(indexOf(type), 0) << Type(type).name().toStdString();
    // The three permission requests must arrive in the order global, public room, private room;
    // the other types may come anywhere.
    EXPECT_LT(indexOf(Type::BasicGlobalPermissionsRequest), indexOf(Type::BasicPublicRoomPermissionsRequest));
    EXPECT_LT(indexOf(Type::BasicPublicRoomPermissionsRequest), indexOf(Type::BasicPrivateRoomPermissionsRequest));
    const auto *ping = server.peer().lastConnection()->lastMessage<csp::PingTimesRequest>();
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->maxPingTimesCount(), 32);
}

TEST_F(RoutinesTest, ServerEventsReachTheStoreAndTheModel)
{
    push(csp::TextMessageCreatedEvent(message(2, QStringLiteral("second"))));
    // Message 1 came with the first sync, so this checks a change to a stored message, while
    // message 2 above is new to the store.
    push(csp::TextMessageChangedEvent(message(1, QStringLiteral("first, edited"))));
    // One denied key makes the pushed value differ from a plain grant of everything, so the
    // comparison below cannot pass on such a value by chance.
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.setState(GlobalPermissionKey(GlobalPermissionKey::Value(1)), PermissionState::Denied);
    push(csp::BasicGlobalPermissionsChangedEvent(permissions));
    RoomPermissions roomPermissions = RoomPermissions::allGranted();
    roomPermissions.setState(RoomPermissionKey(RoomPermissionKey::Value(2)), PermissionState::Denied);
    // The responses pushed in this test carry request id 0 and answer no request of the client;
    // their content is expected to be taken all the same.
    push(csp::BasicPrivateRoomPermissionsResponse(0, roomPermissions));
    PingTimes pingTimes;
    pingTimes.insert(1, {12, 14});
    push(csp::PingTimesResponse(0, pingTimes));
    const UserSessionInfo session(QByteArray("hash-a"), 100, 0x7f000001, 1);
    push(csp::UserSessionInfosResponse(0, csp::ResponseError(), 7, UserSessionInfoList({session})));
    push(csp::UserSessionInfosResponse(0, csp::ResponseError(), 8, UserSessionInfoList()));
    // User 8 has to be in the pool before the presence event arrives, because statuses apply just
    // to users the model follows. User 9 is left out on purpose.
    CUser *bob = client->model()->userPool()->getOrCreateCUser(8);
    push(csp::PresenceStatusChangedEvent({{8, PresenceStatus::Away}, {9, PresenceStatus::Sleeping}}));
    // My own typing elsewhere is taken like anybody's; a room the sync never showed gets
    // no runtime room.
    push(csp::TypingStateBroadcast(8, 4, true, 0, 0));
    // This goes last, so its effect marks the end of the batch.
    push(csp::TypingStateBroadcast(7, 1, true, 0, 0));

    Engine *engine = client->engine();
    RemoteTypingStates *typing = client->model()->roomPool()->findCRoomByRoomId(1)->remoteTypingStates();
    // Once the last push shows, the earlier ones on the same connection have been handled, and the
    // checks below can read their results without waiting.
    ASSERT_TRUE(testkit::waitUntil([&] { return !typing->typingUsers().isEmpty(); }));
    EXPECT_EQ(client->model()->roomPool()->findCRoomByRoomId(4), nullptr);
    EXPECT_EQ(engine->textMessageEngine()->findTextMessageByTextMessageId(2).text(), QStringLiteral("second"));
    EXPECT_EQ(engine->textMessageEngine()->findTextMessageByTextMessageId(1).text(), QStringLiteral("first, edited"));
    EXPECT_EQ(engine->serverPropertyEngine()->basicGlobalPermissions(), permissions);
    EXPECT_EQ(engine->serverPropertyEngine()->basicPrivateRoomPermissions(), roomPermissions);
    EXPECT_EQ(client->model()->pingTimes(), pingTimes);
    // Sessions of another user (an administrator's view) leave mine alone.
    EXPECT_EQ(client->model()->userSessionInfoList(), UserSessionInfoList({session}));
    EXPECT_EQ(bob->presenceStatus(), PresenceStatus::Away);
    // Statuses of users the model does not follow make no runtime user.
    for (const CUser *user : client->model()->userPool()->cUsers())
        EXPECT_NE(user->userId(), 9);
    // The whole list is compared, so user 8's typing in room 4 must not have leaked into room 1
    // either.
    EXPECT_EQ(typing->typingUsers(), QList<RemoteTypingStates::TypingUserData>({{7, 0, 0}}));
    push(csp::TypingStateBroadcast(7, 1, false, 0, 0));
    EXPECT_TRUE(testkit::waitUntil([&] { return typing->typingUsers().isEmpty(); }));

    // Adding hash-b and then removing hash-a checks that both events edit the list in place: {a}
    // becomes {a, b} and then {b}.
    push(csp::UserSessionCreatedEvent(UserSessionInfo(QByteArray("hash-b"), 200, 0x7f000001, 1)));
    push(csp::UserSessionDeletedEvent(QByteArray("hash-a")));
    push(csp::TextMessageDeletedEvent(2));
    // The capture starts before the error event is pushed, so the log line cannot be missed. That
    // line also marks the end of this second batch.
    testkit::LogCapture log;
    push(csp::ServerErrorEvent(QStringLiteral("quota exceeded")));
    ASSERT_TRUE(testkit::waitUntil([&] { return log.anyContains(QStringLiteral("quota exceeded")); }));
    EXPECT_TRUE(engine->textMessageEngine()->findTextMessageByTextMessageId(2).isNull());
    ASSERT_EQ(client->model()->userSessionInfoList().size(), 1);
    EXPECT_EQ(client->model()->userSessionInfoList().list().first().userSessionIdHash(), QByteArray("hash-b"));
}

TEST_F(RoutinesTest, MyTypingAndEveryNewlyFollowedUserGoToTheServer)
{
    testkit::TlsPeerConnection *connection = server.peer().lastConnection();
    // Matches requests for exactly this one user. A request that names several users, such as one
    // sent at login, does not count.
    const auto presenceRequestsFor = [&](qint64 userId) {
        return received<csp::PresenceStatusesRequest>(*connection, [&](const csp::PresenceStatusesRequest &r) {
            return r.userIds() == FlatSet<qint64>{userId};
        });
    };
    client->model()->userPool()->getOrCreateCUser(12);
    ASSERT_TRUE(testkit::waitUntil([&] { return presenceRequestsFor(12).size() == 1; }));
    // Asked once, when the runtime user is made.
    client->model()->userPool()->getOrCreateCUser(12);

    LocalTypingStates *typing = client->model()->roomPool()->getOrCreateCRoom(1)->localTypingStates();
    const auto broadcasts = [&] {
        return received<csp::TypingStateBroadcast>(*connection, [](const csp::TypingStateBroadcast &) { return true; });
    };
    // The last two arguments come back as editingTextMessageId 0 and parentTextMessageId 33 in the
    // broadcast.
    typing->onTypingStateChangedInLocalTextMessageEditor(true, 0, 33);
    ASSERT_TRUE(testkit::waitUntil([&] { return broadcasts().size() == 1; }));
    // Sent only after the first broadcast has arrived, so start and stop are seen as two messages
    // in a known order.
    typing->onTypingStateChangedInLocalTextMessageEditor(false, 0, 33);
    ASSERT_TRUE(testkit::waitUntil([&] { return broadcasts().size() == 2; }));
    for (int i = 0; i < 2; ++i) {
        const csp::TypingStateBroadcast *b = broadcasts().at(i);
        EXPECT_EQ(b->userId(), 7);
        EXPECT_EQ(b->roomId(), 1);
        // The first broadcast reports the start of typing and the second the stop.
        EXPECT_EQ(b->isTyping(), i == 0);
        EXPECT_EQ(b->editingTextMessageId(), 0);
        EXPECT_EQ(b->parentTextMessageId(), 33);
    }
    // Checked at the end, after two later messages have come through on the same connection, so a
    // second request for user 12 would have had time to show up.
    EXPECT_EQ(presenceRequestsFor(12).size(), 1);
}

TEST_F(RoutinesTest, UploadProgressReachesTheModelsProgressPool)
{
    const Attachment uploading(602, 1, 1, AttachmentState::UploadFromClientToServerInProgress,
                               QStringLiteral("b.bin"), 1000, QByteArray(20, 'c'), AttachmentProperties(false), 10, 10);
    AttachmentEngine *attachments = client->engine()->attachmentEngine();
    // The attachment must be stored before any progress is pushed, since progress for an unknown
    // id is dropped, as the end of this test shows with 999.
    attachments->createAttachment(uploading, true);
    ASSERT_FALSE(attachments->findAttachmentByAttachmentId(602).isNull());
    AttachmentUploadProgressPool *pool = client->model()->attachmentUploadProgressPool();
    // Checksum progress and upload progress fill the same meter. Each value is awaited before the
    // next push, as otherwise 400 could replace 250 unseen.
    push(csp::AttachmentChecksumCalculationProgressBroadcast(602, 250));
    ASSERT_TRUE(testkit::waitUntil([&] { return pool->attachmentUploadProgressInfo(602).bytesDone() == 250; }));
    push(csp::AttachmentUploadProgressEvent(602, 400));
    ASSERT_TRUE(testkit::waitUntil([&] { return pool->attachmentUploadProgressInfo(602).bytesDone() == 400; }));
    // The progress messages carry just the id and the bytes done; the total of 1000 equals the
    // file size of the stored attachment.
    EXPECT_EQ(pool->attachmentUploadProgressInfo(602).bytesTotal(), 1000);
    // A state change starts the next phase from zero.
    attachments->updateAttachment(Attachment(602, 1, 1, AttachmentState::ChecksumVerificationOnServerSideInProgress,
                                             QStringLiteral("b.bin"), 1000, QByteArray(20, 'c'),
                                             AttachmentProperties(false), 10, 11));
    ASSERT_TRUE(testkit::waitUntil([&] { return pool->attachmentUploadProgressInfo(602).bytesDone() == 0; }));
    // Progress of an attachment that is not stored leaves no meter.
    push(csp::AttachmentUploadProgressEvent(999, 10));
    // Pushed after the one for 999, so when 700 shows, the unknown id has been handled too and its
    // missing meter means something.
    push(csp::AttachmentUploadProgressEvent(602, 700));
    ASSERT_TRUE(testkit::waitUntil([&] { return pool->attachmentUploadProgressInfo(602).bytesDone() == 700; }));
    EXPECT_TRUE(pool->attachmentUploadProgressInfo(999).isNull());
}

TEST_F(RoutinesTest, ReadTimestampsGoOutOneItemAtATimeAndAreDeletedWhenAnswered)
{
    LocalDataItemEngine *items = client->engine()->localDataItemEngine();
    // The two calls make two separate items, which must go out as two requests. The second holds
    // two ids that share one timestamp.
    items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>{1}, 5000);
    items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>{2, 3}, 6000);
    // Collects the requests anew on each call, so the waits below see those that arrived in the
    // meantime.
    const auto requests = [&] {
        QList<const csp::SetTextMessagesReadTimestampsRequest *> list;
        for (const auto &m : server.peer().lastConnection()->messages()) {
            if (m->type() == Type::SetTextMessagesReadTimestampsRequest)
                list.append(static_cast<const csp::SetTextMessagesReadTimestampsRequest *>(m.get()));
        }
        return list;
    };
    ASSERT_TRUE(testkit::waitUntil([&] { return requests().size() == 1; }));
    // Nothing more goes out until the first is answered.
    testkit::processEventsFor(300);
    // The 300 ms of event handling give a second request that is sent too early the time to arrive
    // and fail this check.
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests().first()->textMessageIds(), QList<qint64>({1}));
    // The scripted server leaves this request type alone, so the test answers it. The response has
    // to carry the id of the request, which the client uses to match the two.
    push(csp::SetTextMessagesReadTimestampsResponse(requests().first()->requestId(), csp::ResponseError()));
    ASSERT_TRUE(testkit::waitUntil([&] { return requests().size() == 2; }));
    EXPECT_EQ(requests().last()->textMessageIds(), QList<qint64>({2, 3}));
    // There is one timestamp for each message id, at the same position: ids {2, 3} scheduled at
    // 6000 give {6000, 6000}.
    EXPECT_EQ(requests().last()->readTimestamps(), QList<qint64>({6000, 6000}));
    push(csp::SetTextMessagesReadTimestampsResponse(requests().last()->requestId(), csp::ResponseError()));
    // An answered item is removed from the local store; an item left there would count as still to
    // be sent.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return items->localDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1).isEmpty();
    }));
}

TEST_F(RoutinesTest, ASyncCycleHoldsBackReadTimestampsUntilItEnds)
{
    LocalDataItemEngine *items = client->engine()->localDataItemEngine();
    // Scheduled directly before the cycle starts, with no event handling in between, so that the
    // pending item and the sync compete.
    items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>{1}, 5000);
    client->controller()->startSyncCycle();
    ASSERT_TRUE(client->waitForSyncEnd());
    ASSERT_TRUE(testkit::waitUntil([&] {
        return server.peer().lastConnection()->messageTypes().contains(
            short(Type::SetTextMessagesReadTimestampsRequest));
    }));
    // Sent once, after the cycle's last request.
    const QList<short> after = server.peer().lastConnection()->messageTypes();
    // Nobody answers the request in this test, and still it must not be sent a second time.
    EXPECT_EQ(after.count(short(Type::SetTextMessagesReadTimestampsRequest)), 1);
    // The connection also carries the messages of the login sync. Comparing with the last summary
    // request, not the first, makes sure that the cycle started here is the one that held the item
    // back.
    EXPECT_GT(after.indexOf(short(Type::SetTextMessagesReadTimestampsRequest)),
              after.lastIndexOf(short(Type::AttachmentSummaryChecksumsRequest)));
}

TEST_F(RoutinesTest, AControllerBuiltWhileLoggedInStartsACycleAtOnce)
{
    // The second controller shares what the client already has, including its open login. Its
    // progress is read before any event is handled, so the cycle must have begun during
    // construction.
    std::unique_ptr<Controller> second(Controller::createInstance(&client->needs()));
    EXPECT_TRUE(second->syncProgressInfo().isInProgress());
    // An empty progress map means that the cycle is over. Waiting for it also lets the second
    // controller finish before it is destroyed.
    ASSERT_TRUE(testkit::waitUntil([&] { return second->syncProgressInfo().syncRoutineProgressMap().isEmpty(); }));
}

TEST_F(RoutinesTest, AttachmentEventsAreStoredAndANewThumbnailIsAskedFor)
{
    const Attachment created(601, 1, 1, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("a.txt"), 3,
                             QByteArray(20, 'c'), AttachmentProperties(false), 10, 10);
    // Same attachment with the properties flag set and a modification time of 11 instead of 10;
    // the repeated created event further down carries the older state.
    const Attachment withThumbnail(601, 1, 1, AttachmentState::ReadyForDownloadFromServerToClient,
                                   QStringLiteral("a.txt"), 3, QByteArray(20, 'c'), AttachmentProperties(true), 10, 11);
    push(csp::AttachmentCreatedEvent(created));
    push(csp::AttachmentChangedEvent(withThumbnail));
    // Created again (as an own upload's response may do first): nothing changes.
    push(csp::AttachmentCreatedEvent(created));
    AttachmentEngine *attachments = client->engine()->attachmentEngine();
    ASSERT_TRUE(testkit::waitUntil([&] {
        return server.peer().lastConnection()->lastMessage<csp::AttachmentThumbnailRequest>() != nullptr;
    }));
    EXPECT_EQ(server.peer().lastConnection()->lastMessage<csp::AttachmentThumbnailRequest>()->attachmentId(), 601);
    // The thumbnail request can arrive before the client has handled the repeated created event.
    // These 50 ms let that event take effect, so the comparison would notice if it had overwritten
    // the newer state.
    testkit::processEventsFor(50);
    EXPECT_EQ(attachments->findAttachmentByAttachmentId(601), withThumbnail);
    push(csp::AttachmentDeletedEvent(601));
    ASSERT_TRUE(testkit::waitUntil([&] { return attachments->findAttachmentByAttachmentId(601).isNull(); }));
}

TEST_F(RoutinesTest, AnEmptyRoomOrUserPictureDeletesTheStoredOne)
{
    RoomPictureEngine *roomPictures = client->engine()->roomPictureEngine();
    UserPictureEngine *userPictures = client->engine()->userPictureEngine();
    // A real PNG is used so that the stored picture is valid image data; the inner block closes
    // the buffer before png is read.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // Runs the same steps for both picture kinds. The push member is separate from the fixture's
    // push(), which the lambdas below call to send the event.
    struct Case
    {
        const char *name;
        std::function<void(const QByteArray &, qint64)> push;
        std::function<qint64()> lastModified;
    };
    const Case cases[] = {
        {"room",
         [&](const QByteArray &data, qint64 modified) {
             push(csp::RoomPictureChangedEvent(RoomPicture(1, data, RoomPictureProperties(), 10, modified)));
         },
         [&] { return roomPictures->roomPictureLastModifiedUtcMillisByRoomId(1); }},
        {"user",
         [&](const QByteArray &data, qint64 modified) {
             push(csp::UserPictureChangedEvent(UserPicture(7, data, UserPictureProperties(), 10, modified)));
         },
         [&] { return userPictures->userPictureLastModifiedUtcMillisByUserId(7); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.push(png, 10);
        ASSERT_TRUE(testkit::waitUntil([&] { return c.lastModified() == 10; }));
        // Empty data with the newer time 11 stands for a deletion. The store then reports -1, its
        // answer when there is no picture, and not 11.
        c.push(QByteArray(), 11);
        ASSERT_TRUE(testkit::waitUntil([&] { return c.lastModified() == -1; }));
    }
}

} // namespace
