// A server that loses answers, refuses or stalls, or floods the client: the client
// retries within bounds, keeps what was not accepted, reports what failed and holds no
// state for what it never heard of. Time-outs and back-off run on the test's clocks.
#include "testkit/ClientProfile.h"
#include "ScriptedSyncServer.h"

#include "AttachmentEngine.h"
#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "AttachmentUploadTaskEngine.h"
#include "LocalDataItemEngine.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/AbstractSyncRoutine.h"
#include "impl/AttachmentUploaderPool.h"
#include "impl/NetworkImpl.h"
#include "impl/Synchronizer.h"
#include "impl/TcpConnectionThread.h"
#include "impl/TypingStateInteractionRoutine.h"
#include "time_util/GreenTimer.h"
#include "typing/TypingStates.h"

#include "RequestSendStatus.h"
#include "RequestWatcher.h"
#include "TypingStateBroadcast.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"

#include "testkit/FakeClocks.h"
#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace csp = client_server_protocol;
using testkit::ClientProfile;
using controller_test::ScriptedSyncServer;
using Type = csp::NetworkMessageType;

namespace {

constexpr qint64 Me = ScriptedSyncServer::MyUserId;

User user(qint64 id, const char *name)
{
    return User(id, QString::fromLatin1(name), QString(), UserStatus::Active, false, UserProperties(), 1000,
                1000 + id);
}

UserToRoomRelationSet members(qint64 roomId, std::initializer_list<qint64> userIds)
{
    QList<UserToRoomRelation> relations;
    for (qint64 userId : userIds)
        relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    return UserToRoomRelationSet(relations);
}

TextMessage message(qint64 id, qint64 roomId)
{
    return TextMessage(id, Me, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("text %1").arg(id), TextMessageProperties(), 5000 + id, 5000 + id);
}

class ServerFaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        server.addUser(user(Me, "alice"));
        server.addUser(user(8, "bob"));
        server.addUser(user(9, "carol"));
        server.addRoom(Room(1, RoomType::Public, QStringLiteral("one"), RoomProperties(), 1000, 2001),
                       members(1, {Me, 8}));
        server.addRoom(Room(2, RoomType::Public, QStringLiteral("two"), RoomProperties(), 1000, 2002),
                       members(2, {Me, 9}));
        for (qint64 id = 1; id <= 120; ++id)
            server.putTextMessage(message(id, id <= 100 ? 1 : 2));
    }

    void TearDown() override
    {
        // Everything that schedules green timers goes before the clocks are given back.
        client.reset();
        testkit::processEventsFor(1);
    }

    void createClient()
    {
        client = std::make_unique<ClientProfile>(server.hostPort(), QStringLiteral("alice"), QStringLiteral("pw"));
        QObject::connect(client->controller(), &Controller::syncProgressInfoChanged, client->controller(), [this] {
            if (client->controller()->syncProgressInfo().isInProgress())
                m_syncSeen = true;
        });
        // How each cycle of a login ends: complete or not.
        m_cycleEnds.clear();
        QObject::connect(client->network(), &Network::networkStateChanged, client->controller(), [this] {
            auto *cycle = client->controller()->findChild<controller_impl::Synchronizer *>();
            if (client->network()->networkState() == NetworkState::LoggedIn && cycle) {
                QObject::connect(cycle, &controller_impl::Synchronizer::ended, client->controller(),
                                 [this](bool isComplete) { m_cycleEnds.append(isComplete); });
            }
        });
    }

    bool isSyncOver() const
    {
        return m_syncSeen && client->controller()->syncProgressInfo().syncRoutineProgressMap().isEmpty();
    }

    // Whether the client waits for something that comes in real time, however slowly a
    // loaded machine runs it: its connection and login, or the answer to a request the
    // peer has had no chance to answer or has answered. Time passing then would only make
    // those requests time out.
    bool isClientWaitingForThePeer() const
    {
        switch (client->network()->networkState().value()) {
        case NetworkState::Connecting:
        case NetworkState::Authenticating:
        case NetworkState::LoggingOut:
            return true;
        case NetworkState::LoggedIn:
            break;
        default:
            return false;
        }
        const QList<RequestWatcher *> watchers =
            client->network()->findChildren<RequestWatcher *>(QString(), Qt::FindDirectChildrenOnly);
        return std::any_of(watchers.cbegin(), watchers.cend(), [this](const RequestWatcher *watcher) {
            return watcher->requestSendStatus() == RequestSendStatus::WaitingForResponse
                && !server.isLeftUnanswered(watcher->request().requestId());
        });
    }

    // Milliseconds until the connection ends for want of a message from the server, -1
    // without a connection. The peer answers the pings that keep it in real time.
    qint64 msUntilPingTimeout() const
    {
        const auto *network = static_cast<const network_impl::NetworkImpl *>(client->network());
        const network_impl::TcpConnectionThread *connection = network->tcpConnectionThread();
        if (!connection)
            return -1;
        for (const GreenTimer *timer : connection->findChildren<GreenTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == network_impl::TcpConnectionThread::PingTimeoutMs && timer->isActive())
                return timer->remainingTime();
        }
        return -1;
    }

    // Whether the clocks may move by `ms`: the client waits for nothing that comes in real
    // time, and the step does not reach the ping time-out (the answer to the last ping is
    // still to be handled).
    bool mayAdvance(qint64 ms) const
    {
        if (isClientWaitingForThePeer())
            return false;
        const qint64 untilPingTimeout = msUntilPingTimeout();
        return untilPingTimeout < 0 || untilPingTimeout > ms + GreenTimerEarlyMs;
    }

    // Moves the clocks a second at a time until the condition holds, but only while the
    // client waits for nothing but time (pauses, back-off, time-outs of lost answers);
    // false after `maxSeconds` of simulated time, or when the client makes no progress in
    // real time. Between steps the peer answers in real time (pings too).
    bool driveUntil(const std::function<bool()> &condition, int maxSeconds = 60)
    {
        const QDeadlineTimer stuck(StuckMs);
        for (int second = 0; second < maxSeconds;) {
            if (testkit::waitUntil(condition, 50))
                return true;
            if (stuck.hasExpired())
                return false;
            if (!mayAdvance(1000))
                continue;
            clocks.advance(1000);
            ++second;
        }
        return testkit::waitUntil(condition, 1000);
    }

    // Lets simulated time pass in steps short enough for the connection's pings to be
    // answered, each once the client waits for no answer the peer gives, so that only the
    // time-outs under test expire.
    void pass(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 5000) {
            const qint64 step = std::min<qint64>(5000, ms - done);
            testkit::waitUntil([&] { return mayAdvance(step); }, StuckMs);
            clocks.advance(step);
            testkit::processEventsFor(30);
        }
    }

    // Waits until the server got the request of the type for the count-th time, then lets
    // its watcher time out.
    bool letRequestTimeOut(Type::Value type, int count)
    {
        if (!driveUntil([&] { return server.receivedCount(type) >= count; }, 10))
            return false;
        testkit::processEventsFor(50);
        pass(RequestWatcher::ResponseTimeoutMs);
        return true;
    }

    bool loginAndSyncDriven()
    {
        m_syncSeen = false;
        client->network()->login();
        return driveUntil([this] { return isSyncOver(); });
    }

    void expectEverythingStored()
    {
        Engine *engine = client->engine();
        EXPECT_EQ(engine->userEngine()->allUsers().userIds(), FlatSet<qint64>({Me, 8, 9}));
        EXPECT_EQ(engine->roomEngine()->allRooms().roomIds(), FlatSet<qint64>({1, 2}));
        EXPECT_EQ(engine->userToRoomRelationEngine()->allUserToRoomRelations().list(),
                  server.chart().userToRoomRelations().list());
        for (qint64 roomId : {1, 2})
            EXPECT_EQ(engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId),
                      server.textMessageMap(roomId));
    }

    QList<const csp::SetTextMessagesReadTimestampsRequest *> readTimestampRequests()
    {
        QList<const csp::SetTextMessagesReadTimestampsRequest *> list;
        for (const auto &m : server.peer().lastConnection()->messages()) {
            if (m->type() == Type::SetTextMessagesReadTimestampsRequest)
                list.append(static_cast<const csp::SetTextMessagesReadTimestampsRequest *>(m.get()));
        }
        return list;
    }

    QList<LocalDataItem> storedReadTimestamps() const
    {
        return client->engine()->localDataItemEngine()->localDataItemsByDataType(
            LocalDataItemDataType::TextMessagesReadTimestamps, -1);
    }

    void answer(const csp::SetTextMessagesReadTimestampsRequest *request, bool accepted)
    {
        server.answeredByTheTest(request->requestId());
        server.peer().lastConnection()->sendMessage(csp::SetTextMessagesReadTimestampsResponse(
            request->requestId(), accepted ? csp::ResponseError() : csp::ResponseError(1, QStringLiteral("busy"))));
    }

    // A bound on failures in real time, never reached by a client that works.
    static constexpr int StuckMs = 120000;
    // A green timer fires this much before its interval is over, at most.
    static constexpr qint64 GreenTimerEarlyMs = 25;

    testkit::FakeClocks clocks;
    ScriptedSyncServer server;
    std::unique_ptr<ClientProfile> client;
    bool m_syncSeen = false;
    QList<bool> m_cycleEnds;
};

TEST_F(ServerFaultsTest, ALostOrRefusedAnswerRestartsThePassAndTheCycleCompletes)
{
    enum Fault { NoAnswer, AnotherType };
    struct Case
    {
        const char *what;
        Type::Value type;
        Fault fault;
    };
    const Case cases[] = {
        {"the users-to-rooms chart", Type::UsersToRoomsChartRequest, NoAnswer},
        {"a batch of users", Type::UsersByUserIdsRequest, NoAnswer},
        {"a batch of rooms", Type::RoomsByRoomIdsRequest, AnotherType},
        {"a text message bundle", Type::TextMessageBundleRequest, NoAnswer},
        {"the text message checksums", Type::TextMessageSummaryChecksumsRequest, AnotherType},
        {"the attachment checksums", Type::AttachmentSummaryChecksumsRequest, NoAnswer},
        {"the room pictures checksum", Type::RoomPicturesChecksumRequest, NoAnswer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault == NoAnswer)
            server.m_unanswered.insert(c.type, 1);
        else
            server.m_answeredWithAnotherType.insert(c.type, 1);
        createClient();
        server.clearReceived();
        testkit::LogCapture log;
        m_syncSeen = false;
        client->network()->login();
        if (c.fault == NoAnswer)
            ASSERT_TRUE(letRequestTimeOut(c.type, 1));
        ASSERT_TRUE(driveUntil([this] { return isSyncOver(); }));
        expectEverythingStored();
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("from the server; the pass starts again in 1000 ms")));
        EXPECT_FALSE(log.containsSubstring(QStringLiteral("the step ends unfinished")));
        EXPECT_EQ(m_cycleEnds, QList<bool>{true});
        EXPECT_EQ(server.m_unanswered.value(c.type) + server.m_answeredWithAnotherType.value(c.type), 0);
        client.reset();
    }
}

TEST_F(ServerFaultsTest, AStepWhoseAnswersStayLostEndsWithALogLineAndTheCycleGoesOn)
{
    server.m_unanswered.insert(Type::TextMessageSummaryChecksumsRequest, 1000);
    createClient();
    server.clearReceived();
    testkit::LogCapture log;
    m_syncSeen = false;
    client->network()->login();
    for (int lost = 1; lost <= controller_impl::AbstractSyncRoutine::MaxLostAnswers; ++lost)
        ASSERT_TRUE(letRequestTimeOut(Type::TextMessageSummaryChecksumsRequest, lost)) << lost;
    ASSERT_TRUE(driveUntil([this] { return isSyncOver(); }));
    // The first request and one per pause: 1, 2 and 4 s.
    EXPECT_EQ(server.receivedCount(Type::TextMessageSummaryChecksumsRequest),
              controller_impl::AbstractSyncRoutine::MaxLostAnswers);
    EXPECT_EQ(server.receivedCount(Type::AttachmentSummaryChecksumsRequest), 1);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("the step ends unfinished")));
    EXPECT_EQ(m_cycleEnds, QList<bool>{false}) << "a step gave up: the cycle ends incomplete";
    EXPECT_FALSE(client->controller()->syncProgressInfo().isInProgress());
    // The steps before it did their work.
    EXPECT_EQ(client->engine()->roomEngine()->allRooms().roomIds(), FlatSet<qint64>({1, 2}));
}

TEST_F(ServerFaultsTest, ReadTimestampsAreDeletedOnlyWhenAcceptedAndSentAgainAfterAPause)
{
    createClient();
    ASSERT_TRUE(loginAndSyncDriven());
    LocalDataItemEngine *items = client->engine()->localDataItemEngine();
    items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>{1}, 5000);
    ASSERT_TRUE(driveUntil([&] { return readTimestampRequests().size() == 1; }));

    // Refused: kept, sent again a second later.
    answer(readTimestampRequests().last(), false);
    testkit::processEventsFor(100);
    ASSERT_EQ(storedReadTimestamps().size(), 1);
    EXPECT_EQ(readTimestampRequests().size(), 1);
    clocks.advance(1000);
    ASSERT_TRUE(driveUntil([&] { return readTimestampRequests().size() == 2; }, 5));

    // No answer: kept when the request times out, sent again after 2 s.
    pass(RequestWatcher::ResponseTimeoutMs);
    testkit::processEventsFor(100);
    ASSERT_EQ(storedReadTimestamps().size(), 1);
    EXPECT_EQ(readTimestampRequests().size(), 2);
    clocks.advance(1000);
    testkit::processEventsFor(100);
    EXPECT_EQ(readTimestampRequests().size(), 2);
    clocks.advance(1000);
    ASSERT_TRUE(driveUntil([&] { return readTimestampRequests().size() == 3; }, 5));
    EXPECT_EQ(readTimestampRequests().last()->textMessageIds(), QList<qint64>({1}));
    EXPECT_EQ(readTimestampRequests().last()->readTimestamps(), QList<qint64>({5000}));

    // Accepted: deleted.
    answer(readTimestampRequests().last(), true);
    ASSERT_TRUE(driveUntil([&] { return storedReadTimestamps().isEmpty(); }, 5));
}

TEST_F(ServerFaultsTest, AnItemRefusedAgainAndAgainIsKeptButHoldsUpNothing)
{
    createClient();
    ASSERT_TRUE(loginAndSyncDriven());
    LocalDataItemEngine *items = client->engine()->localDataItemEngine();
    items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>{1}, 5000);
    items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>{2}, 6000);
    testkit::LogCapture log;
    for (int refusal = 1; refusal <= 3; ++refusal) {
        ASSERT_TRUE(driveUntil([&] { return readTimestampRequests().size() == refusal; }, 10)) << refusal;
        EXPECT_EQ(readTimestampRequests().last()->textMessageIds(), QList<qint64>({1}));
        answer(readTimestampRequests().last(), false);
    }
    // The next item goes out and is accepted; the refused one stays stored.
    ASSERT_TRUE(driveUntil([&] { return readTimestampRequests().size() == 4; }, 10));
    EXPECT_EQ(readTimestampRequests().last()->textMessageIds(), QList<qint64>({2}));
    answer(readTimestampRequests().last(), true);
    ASSERT_TRUE(driveUntil([&] { return storedReadTimestamps().size() == 1; }, 10));
    EXPECT_EQ(storedReadTimestamps().first().dataAsTextMessagesReadTimestamps().keys(), QList<long long>({1}));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("is kept and sent again after the next login")));
    pass(60000);
    EXPECT_EQ(readTimestampRequests().size(), 4);

    // After the next login it is offered again.
    client->network()->logout();
    ASSERT_TRUE(testkit::waitUntil([&] { return client->network()->networkState() == NetworkState::Offline; }));
    ASSERT_TRUE(loginAndSyncDriven());
    ASSERT_TRUE(driveUntil([&] { return !readTimestampRequests().isEmpty(); }, 10));
    EXPECT_EQ(readTimestampRequests().last()->textMessageIds(), QList<qint64>({1}));
    answer(readTimestampRequests().last(), true);
    ASSERT_TRUE(driveUntil([&] { return storedReadTimestamps().isEmpty(); }, 10));
}

class UploadFaultsTest : public ServerFaultsTest
{
protected:
    void SetUp() override
    {
        ServerFaultsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_data = QByteArray(200 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (char &c : m_data)
            c = char(generator.bounded(256));
        m_path = m_dir.filePath(QStringLiteral("data.bin"));
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_data);
        file.close();
        createClient();
        ASSERT_TRUE(loginAndSyncDriven());
    }

    bool uploadDone() const
    {
        return server.m_attachment.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient
            && client->engine()->attachmentUploadTaskEngine()->attachmentUploadTasks().isEmpty();
    }

    QTemporaryDir m_dir;
    QByteArray m_data;
    QString m_path;
};

TEST_F(UploadFaultsTest, ARefusedOrUnansweredChunkStartsAgainFromTheServersFileInfo)
{
    struct Case
    {
        const char *what;
        int refuseFromChunk;
        int silentFromChunk;
    };
    const Case cases[] = {
        {"refused", 3, 0},
        {"unanswered", 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each upload with a client of its own: the server gives every upload the same id.
        client.reset();
        createClient();
        ASSERT_TRUE(loginAndSyncDriven());
        server.m_uploadedData.clear();
        server.m_chunkCount = 0;
        server.m_refuseFromChunk = c.refuseFromChunk;
        server.m_refusedChunks = c.refuseFromChunk ? 1 : 0;
        server.m_silentFromChunk = c.silentFromChunk;
        server.clearReceived();
        testkit::LogCapture log;
        client->controller()->startAttachFilesWorkflow(1, {m_path});
        if (c.silentFromChunk) {
            // Three chunks answered, then a full window of five that gets no answer.
            ASSERT_TRUE(testkit::waitUntil([&] { return server.m_chunkCount >= c.silentFromChunk + 4; }));
            testkit::processEventsFor(100);
            EXPECT_EQ(server.m_chunkCount, c.silentFromChunk + 4);
            server.m_silentFromChunk = 0;
            pass(controller_impl::AttachmentUploader::AnswerTimeoutMs);
        }
        ASSERT_TRUE(driveUntil([&] { return uploadDone(); }, 10));
        EXPECT_EQ(server.m_uploadedData, m_data);
        EXPECT_EQ(server.receivedCount(Type::AttachmentFileInfoRequest), 1);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("starts again from the server's file info")));
        EXPECT_FALSE(log.containsSubstring(QStringLiteral("failed:")));
    }
}

TEST_F(UploadFaultsTest, AnUploadTheServerKeepsRefusingEndsFailedAndItsTaskGoes)
{
    server.m_refuseFromChunk = 1;
    server.m_refusedChunks = 1000;
    server.clearReceived();
    testkit::LogCapture log;
    client->controller()->startAttachFilesWorkflow(1, {m_path});
    ASSERT_TRUE(driveUntil(
        [&] {
            return server.m_attachment.attachmentState() == AttachmentState::UploadFromClientToServerFailed
                && client->engine()->attachmentUploadTaskEngine()->attachmentUploadTasks().isEmpty();
        },
        60));
    EXPECT_EQ(server.receivedCount(Type::AttachmentFileInfoRequest),
              controller_impl::AttachmentUploader::MaxRestarts);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("failed: the server refused a chunk")));
    // The user's copy of the attachment shows the failure the server announced.
    ASSERT_TRUE(driveUntil(
        [&] {
            return client->engine()->attachmentEngine()->findAttachmentByAttachmentId(5001).attachmentState()
                == AttachmentState::UploadFromClientToServerFailed;
        },
        10));
    pass(60000);
    EXPECT_EQ(server.receivedCount(Type::AttachmentFileInfoRequest),
              controller_impl::AttachmentUploader::MaxRestarts);
}

TEST_F(UploadFaultsTest, AnAttachmentTheServerNeverTakesIsReportedAndKeepsNothing)
{
    server.m_unanswered.insert(Type::CreateAttachmentRequest, 1);
    server.clearReceived();
    testkit::LogCapture log;
    client->controller()->startAttachFilesWorkflow(1, {m_path});
    ASSERT_TRUE(letRequestTimeOut(Type::CreateAttachmentRequest, 1));
    ASSERT_TRUE(testkit::waitUntil([&] {
        return log.containsSubstring(QStringLiteral("The server did not take the attachment"));
    }));
    EXPECT_TRUE(client->engine()->attachmentUploadTaskEngine()->attachmentUploadTasks().isEmpty());
    // Asked again, it goes through.
    client->controller()->startAttachFilesWorkflow(1, {m_path});
    ASSERT_TRUE(driveUntil([&] { return uploadDone(); }, 30));
    EXPECT_EQ(server.m_uploadedData, m_data);
}

TEST_F(ServerFaultsTest, HostileTypingBroadcastsHoldOneStatePerMemberAndNothingForUnknownRooms)
{
    createClient();
    ASSERT_TRUE(loginAndSyncDriven());
    RoomPool *rooms = client->model()->roomPool();
    const qsizetype roomCount = rooms->cRooms().size();
    testkit::TlsPeerConnection *peer = server.peer().lastConnection();
    // A flood: bob (member of room 1) over ever new messages, known and unknown; carol in a
    // room she is not a member of; rooms nobody heard of; messages of another room.
    for (int i = 0; i < 3000; ++i) {
        peer->sendMessage(csp::TypingStateBroadcast(8, 1, true, i % 2 ? 0 : 1 + i % 100, i % 3 ? 0 : 1));
        peer->sendMessage(csp::TypingStateBroadcast(8, 1, true, 1000 + i, 0));
        peer->sendMessage(csp::TypingStateBroadcast(9, 1, true, 0, 0));
        peer->sendMessage(csp::TypingStateBroadcast(8, 100 + i, true, 0, 0));
        peer->sendMessage(csp::TypingStateBroadcast(8, 1, true, 101, 0));
    }
    peer->sendMessage(csp::TypingStateBroadcast(9, 2, true, 0, 120));
    ASSERT_TRUE(testkit::waitUntil([&] {
        CRoom *two = rooms->findCRoomByRoomId(2);
        return two && !two->remoteTypingStates()->typingUsers().isEmpty();
    }, 30000));
    using Data = RemoteTypingStates::TypingUserData;
    EXPECT_EQ(rooms->findCRoomByRoomId(2)->remoteTypingStates()->typingUsers(), QList<Data>({{9, 0, 120}}));
    const QList<Data> inOne = rooms->findCRoomByRoomId(1)->remoteTypingStates()->typingUsers();
    ASSERT_EQ(inOne.size(), 1);
    EXPECT_EQ(inOne.first().userId, 8);
    EXPECT_LE(inOne.first().editingTextMessageId, 100);
    EXPECT_EQ(rooms->cRooms().size(), roomCount);
    for (qint64 roomId = 100; roomId < 3100; ++roomId)
        ASSERT_EQ(rooms->findCRoomByRoomId(roomId), nullptr) << roomId;
    auto *routine = client->controller()->findChild<controller_impl::TypingStateInteractionRoutine *>();
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->droppedBroadcastCount(), 4 * 3000);
}

} // namespace
