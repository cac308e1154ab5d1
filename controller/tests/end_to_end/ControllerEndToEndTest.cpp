/*
 * Runs whole clients against a test server and compares their stores, sync progress, typing states
 * and uploads with what the server holds or another client sees. ClientProfile drives a full
 * client, while a bare ProtocolClient reads the server's data directly or plays another user.
 * Results arrive through the event loop, so the tests wait on conditions instead of checking right
 * after a call. Tests with a skip macro log in first, then ask whether the server supports the
 * needed requests, and only then wait for the sync.
 */
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

#include "AttachmentEngine.h"
#include "RoomPool.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "UserToRoomRelationEngine.h"
#include "impl/Synchronizer.h"
#include "typing/TypingStates.h"

#include "DataSyncRequiredEvent.h"
#include "TypingStateBroadcast.h"
#include "RequestWatcher.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/sync/TextMessageBundleResponse.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ClientProfile;
using testkit::ProtocolClient;
using testkit::ServerFixture;
using Type = csp::NetworkMessageType;

namespace {

// What the server holds for one user, read through a bare protocol client.
struct ServerView
{
    UsersToRoomsChart chart;
    UserSet users;
    RoomSet rooms;
    TextMessageSet textMessages;
};

int nextId()
{
    return csp::Request::nextRequestId();
}

// Follows the ids downwards: the chart names the users and rooms, and the rooms lead to message
// ids and then messages. The requests go out one at a time, because waitFor names just a response
// type and could not tell two answers of the same type apart. A response that is missing ends the
// reading with nullopt, so a partial view is never returned.
std::optional<ServerView> readServerView(ProtocolClient &client)
{
    ServerView view;
    client.send(csp::UsersToRoomsChartRequest(nextId(), QByteArray()));
    const auto chart = client.waitFor<csp::UsersToRoomsChartResponse>();
    if (!chart)
        return std::nullopt;
    view.chart = chart->chart();
    client.send(csp::UsersByUserIdsRequest(nextId(), view.chart.userIdToLastModifiedPairs().entityIds()));
    const auto users = client.waitFor<csp::UsersByUserIdsResponse>();
    client.send(csp::RoomsByRoomIdsRequest(nextId(), view.chart.roomIdToLastModifiedPairs().entityIds()));
    const auto rooms = client.waitFor<csp::RoomsByRoomIdsResponse>();
    if (!users || !rooms)
        return std::nullopt;
    view.users = users->users();
    view.rooms = rooms->rooms();
    QList<TextMessage> messages;
    // The range from 0 to the largest qint64 asks for all non-negative message ids of the room in
    // one request.
    for (qint64 roomId : view.chart.roomIdToLastModifiedPairs().entityIds()) {
        client.send(csp::TextMessageIdToLastModifiedRequest(nextId(), roomId,
                                                            EntityIdRange(0, std::numeric_limits<qint64>::max())));
        const auto map = client.waitFor<csp::TextMessageIdToLastModifiedResponse>();
        if (!map)
            return std::nullopt;
        const QList<qint64> ids = map->textMessageIdToLastModifiedMap().entityIds().values();
        // Fetches in batches of at most 100: 250 ids make requests of 100, 100 and 50, and a room
        // without messages makes none.
        for (qsizetype i = 0; i < ids.size(); i += 100) {
            client.send(csp::TextMessagesRequest(nextId(), FlatSet<qint64>(ids.mid(i, 100))));
            const auto batch = client.waitFor<csp::TextMessagesResponse>();
            if (!batch)
                return std::nullopt;
            messages.append(batch->textMessages().list());
        }
    }
    view.textMessages = TextMessageSet(messages);
    return view;
}

// Request types the client sent, counted as the network hands them out.
class RequestCounter
{
public:
    // Counting starts with construction, so a test creates the counter right before the login it
    // wants to measure.
    explicit RequestCounter(Network *network)
    {
        QObject::connect(network, &Network::requestWatcherCreated, &m_context, [this](RequestWatcher *watcher) {
            m_counts[watcher->request().type().value()]++;
        });
    }
    // A type that was not seen yields 0, which lets tests check for absence.
    int count(Type::Value type) const { return m_counts.value(type); }
    QMap<int, int> counts() const { return m_counts; }

private:
    // Receiver of the connection. Its destruction cuts the connection, so the lambda's captured
    // this is not used after the counter is gone, even if the network lives on.
    QObject m_context;
    QMap<int, int> m_counts;
};

// GoogleTest builds a new fixture object for each test, so tests do not share the server member or
// what they write through it.
class ControllerEndToEndTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running against a server that did not start.
    void SetUp() override { ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString(); }

    // Skips the test when the server does not answer the request type yet.
    bool serverAnswers(ClientProfile &client, std::initializer_list<Type::Value> types)
    {
        for (Type::Value type : types) {
            if (!client.network()->serverInfo().isNetworkMessageTypeSupportedByServer(type)) {
                // Kept in the fixture because the skip macros print it after this call has
                // returned.
                m_missing = Type(type).name();
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<ProtocolClient> serverSideClient(const char *userName)
    {
        return server.loggedInClient(QString::fromLatin1(userName));
    }

    ServerFixture server;
    QString m_missing;
};

// GTEST_SKIP returns from the enclosing function, so the macro belongs directly in a test body;
// inside a helper it would leave just the helper. It also needs the fixture's m_missing. The
// variable arguments are wrapped in braces to form the initializer list, and the semicolon at the
// place of use ends the statement.
#define SKIP_UNLESS_SERVER_ANSWERS(client, ...)                                                                   \
    if (!serverAnswers(client, {__VA_ARGS__}))                                                                   \
    GTEST_SKIP() << "the server does not answer " << m_missing.toStdString() << " yet"

// Request types a server must support before the tests that need a full sync make sense. At
// namespace scope the list's backing array lives as long as the program, so iterating over it
// later is valid.
const std::initializer_list<Type::Value> SyncTypes = {
    Type::UsersToRoomsChartRequest,          Type::UsersByUserIdsRequest,
    Type::RoomsByRoomIdsRequest,             Type::TextMessageBundleRequest,
    Type::TextMessageSummaryChecksumsRequest, Type::TextMessagePagesRequest,
    Type::TextMessageIdToLastModifiedRequest, Type::TextMessagesRequest,
    Type::AttachmentSummaryChecksumsRequest, Type::UserPicturesChecksumRequest};

// Stops at the first unsupported type and writes its name; on success *missing is left as it was.
bool serverAnswersAll(ClientProfile &client, QString *missing)
{
    for (Type::Value type : SyncTypes) {
        if (!client.network()->serverInfo().isNetworkMessageTypeSupportedByServer(type)) {
            *missing = Type(type).name();
            return false;
        }
    }
    return true;
}

#define SKIP_UNLESS_SERVER_SYNCS(client)                                                                          \
    if (!serverAnswersAll(client, &m_missing))                                                                   \
    GTEST_SKIP() << "the server does not answer " << m_missing.toStdString() << " yet"

// Compares the client's store with a view read from the server. Users are compared field by field
// because password hashes differ on purpose; rooms, memberships and messages are compared as whole
// lists. An ASSERT in here returns from this function only: the test is marked as failed, but its
// body goes on after the call.
void expectEqualToServer(ClientProfile &client, const ServerView &view)
{
    Engine *engine = client.engine();
    const qint64 me = client.network()->myUserId();
    const UserSet localUsers = engine->userEngine()->allUsers();
    // Fatal, because the loop below looks up each server user locally and would compare against
    // users that are not there.
    ASSERT_EQ(localUsers.userIds(), view.users.userIds());
    for (const User &serverUser : view.users.list()) {
        const User local = localUsers.findByPrimaryKey(serverUser.userId());
        EXPECT_EQ(local.userName(), serverUser.userName());
        EXPECT_EQ(local.status(), serverUser.status());
        EXPECT_EQ(local.isAdmin(), serverUser.isAdmin());
        EXPECT_EQ(local.properties(), serverUser.properties());
        EXPECT_EQ(local.lastModifiedUtcMillis(), serverUser.lastModifiedUtcMillis());
        // Other users' password hashes are never stored.
        if (serverUser.userId() != me) {
            EXPECT_TRUE(local.passwordHash().isEmpty()) << serverUser.userName().toStdString();
        }
    }
    EXPECT_EQ(engine->roomEngine()->allRooms().list(), view.rooms.list());
    EXPECT_EQ(engine->userToRoomRelationEngine()->allUserToRoomRelations().list(),
              view.chart.userToRoomRelations().list());
    QList<TextMessage> localMessages;
    // The id map is available per room, so the messages are gathered room by room and looked up
    // singly.
    for (qint64 roomId : view.rooms.roomIds()) {
        for (qint64 id : engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId).entityIds())
            localMessages.append(engine->textMessageEngine()->findTextMessageByTextMessageId(id));
    }
    // Both sides pass through a TextMessageSet, so the order in which the rooms were visited does
    // not decide the result.
    EXPECT_EQ(TextMessageSet(localMessages).list(), view.textMessages.list());
}

TEST_F(ControllerEndToEndTest, FirstLoginCopiesTheServerAndTheSecondOnlyComparesChecksums)
{
    auto client = std::make_unique<ClientProfile>(server, QStringLiteral("alice"));
    ASSERT_TRUE(client->login());
    SKIP_UNLESS_SERVER_SYNCS(*client);
    ASSERT_TRUE(client->waitForSyncEnd());

    auto serverSide = serverSideClient(ServerFixture::UserAlice);
    ASSERT_TRUE(serverSide);
    const auto view = readServerView(*serverSide);
    ASSERT_TRUE(view);
    // Without messages on the server the comparison below would succeed without showing that any
    // were copied.
    ASSERT_FALSE(view->textMessages.isEmpty());
    expectEqualToServer(*client, *view);

    // The same profile logs in again below, so the second sync starts from the store that the
    // first one filled.
    ASSERT_TRUE(client->logout());
    // Everything agrees: one chart, one bundle and one checksum exchange per kind, and no
    // fetch at all; counted both as the server received them and as the client sent them.
    const QList<Type::Value> once = {Type::UsersToRoomsChartRequest, Type::TextMessageBundleRequest,
                                     Type::TextMessageSummaryChecksumsRequest,
                                     Type::AttachmentSummaryChecksumsRequest};
    // Requests that fetch ids or contents; one of them would mean that the client found a
    // difference where there is none.
    const QList<Type::Value> never = {Type::UsersByUserIdsRequest,   Type::RoomsByRoomIdsRequest,
                                      Type::TextMessagePagesRequest, Type::TextMessageIdToLastModifiedRequest,
                                      Type::TextMessagesRequest,     Type::UserPictureRequest,
                                      Type::RoomPictureRequest};
    // The server's counters already include the first login and the requests of readServerView, so
    // the second login is measured as a difference: a count of 3 before and 4 after gives 1.
    QMap<int, int> receivedBefore;
    for (Type::Value type : once + never)
        receivedBefore.insert(type, server.receivedMessageCount(type));
    RequestCounter counter(client->network());
    ASSERT_TRUE(client->loginAndSync());
    const auto received = [&](Type::Value type) {
        return server.receivedMessageCount(type) - receivedBefore.value(type);
    };
    for (Type::Value type : once) {
        EXPECT_EQ(received(type), 1) << Type(type).name().toStdString();
        EXPECT_EQ(counter.count(type), 1) << Type(type).name().toStdString();
    }
    for (Type::Value type : never) {
        EXPECT_EQ(received(type), 0) << Type(type).name().toStdString();
        EXPECT_EQ(counter.count(type), 0) << Type(type).name().toStdString();
    }
}

TEST_F(ControllerEndToEndTest, NewMessagesArriveInBundlesAndServerEditsAndDeletesAreRepaired)
{
    auto client = std::make_unique<ClientProfile>(server, QStringLiteral("alice"));
    ASSERT_TRUE(client->login());
    SKIP_UNLESS_SERVER_SYNCS(*client);
    SKIP_UNLESS_SERVER_ANSWERS(*client, Type::CreateTextMessageRequest, Type::UpdateTextMessageRequest,
                               Type::DeleteTextMessageRequest);
    ASSERT_TRUE(client->waitForSyncEnd());
    const Room room = client->engine()->roomEngine()->allRooms().list().first();
    // Offline from here on, so the client learns of the new messages through the next sync and not
    // through live events.
    ASSERT_TRUE(client->logout());

    auto author = serverSideClient(ServerFixture::UserAlice);
    ASSERT_TRUE(author);
    QList<qint64> created;
    for (int i = 0; i < 250; ++i) {
        author->send(csp::CreateTextMessageRequest(nextId(), room.roomId(), 0, TextMessageType::Regular,
                                                TextMarkupType::TextPlain, QStringLiteral("m%1").arg(i), QByteArray()));
        // Waiting for each answer gives the ids in creation order, which the checks below pick
        // from by index.
        const auto response = author->waitFor<csp::CreateTextMessageResponse>();
        ASSERT_TRUE(response);
        created.append(response->createdTextMessageId());
    }

    RequestCounter counter(client->network());
    QList<int> bundleSizes;
    // Declared after bundleSizes and therefore destroyed before it, which cuts the connection
    // while the captured list still exists.
    QObject context;
    QObject::connect(client->network(), &Network::networkMessage, &context, [&](const csp::NetworkMessage &m) {
        // The type is checked first, because the static_cast has no check of its own.
        if (m.type() == Type::TextMessageBundleResponse)
            bundleSizes.append(int(static_cast<const csp::TextMessageBundleResponse &>(m).textMessages().size()));
    });
    ASSERT_TRUE(client->loginAndSync());
    // Small messages: all of them fit in one bundle, and an empty one ends the step.
    EXPECT_EQ(bundleSizes, QList<int>({250, 0}));
    for (qint64 id : created)
        EXPECT_FALSE(client->engine()->textMessageEngine()->findTextMessageByTextMessageId(id).isNull());

    // Edited and deleted while the client was away: repaired by the checksum steps.
    ASSERT_TRUE(client->logout());
    // Positions 10 and 20 lie in the middle of the 250, so the newest message stays the same and
    // gives no hint of the change.
    author->send(csp::DeleteTextMessageRequest(nextId(), created.at(10)));
    author->send(csp::UpdateTextMessageRequest(nextId(), created.at(20), TextMessageType::Regular,
                                            TextMarkupType::TextPlain, QStringLiteral("edited"), QByteArray()));
    // The two requests above are not waited for; this gives the server time to apply them before
    // the client compares its data.
    testkit::processEventsFor(200);
    ASSERT_TRUE(client->loginAndSync());
    EXPECT_TRUE(client->engine()->textMessageEngine()->findTextMessageByTextMessageId(created.at(10)).isNull());
    const auto view = readServerView(*author);
    ASSERT_TRUE(view);
    expectEqualToServer(*client, *view);
}

// Sends a sync request event at the moment of login, while a cycle is running, and checks that a
// new cycle takes the place of the old one instead of running beside it.
TEST_F(ControllerEndToEndTest, DataSyncRequiredEventReplacesTheRunningCycle)
{
    ClientProfile client(server, QStringLiteral("alice"));
    // A QPointer turns null when its object is destroyed, which is how the end of the first cycle
    // is seen below.
    QPointer<controller_impl::Synchronizer> first;
    QList<QPointer<controller_impl::Synchronizer>> seen;
    QObject context;
    QObject::connect(client.network(), &Network::networkStateChanged, &context, [&] {
        if (client.network()->networkState() != NetworkState::LoggedIn)
            return;
        // The synchronizer must exist by now, so the controller's own reaction to LoggedIn has to
        // come before this lambda. Qt calls directly connected slots in the order in which they
        // were connected.
        first = client.controller()->findChild<controller_impl::Synchronizer *>();
        // Fatal inside a lambda, this leaves the lambda only; the rest of the test still runs.
        ASSERT_TRUE(first);
        EXPECT_TRUE(client.controller()->syncProgressInfo().isInProgress());
        // The event as the server sends it, in the middle of the cycle.
        emit client.network()->networkMessage(csp::DataSyncRequiredEvent(false));
    });
    ASSERT_TRUE(client.login());
    // Null here means destroyed, since the lambda has checked that the pointer was set.
    EXPECT_TRUE(first.isNull());
    const auto synchronizers = client.controller()->findChildren<controller_impl::Synchronizer *>();
    ASSERT_EQ(synchronizers.size(), 1);
    // The new cycle starts again at step 1.
    EXPECT_EQ(client.controller()->syncProgressInfo().syncRoutineProgressMap().firstKey(),
              QStringLiteral("1. Synchronizing Users and Rooms"));
}

TEST_F(ControllerEndToEndTest, GoingOfflineEmptiesTheProgressAndEndsTheCycle)
{
    ClientProfile client(server, QStringLiteral("alice"));
    int progressSignals = 0;
    // Limits the cut to the first login and tells the wait below that it has been ordered.
    bool cutDone = false;
    QObject context;
    QObject::connect(client.network(), &Network::networkStateChanged, &context, [&] {
        if (client.network()->networkState() == NetworkState::LoggedIn && !cutDone) {
            cutDone = true;
            EXPECT_TRUE(client.controller()->syncProgressInfo().isInProgress());
            // Connected only at this point, so the count leaves out the signals sent before the
            // login was reached.
            QObject::connect(client.controller(), &Controller::syncProgressInfoChanged, &context,
                             [&] { ++progressSignals; });
            // Queued, so the logout does not run inside the state change signal that is still
            // being delivered to other receivers.
            QMetaObject::invokeMethod(&context, [&] { client.network()->logout(); }, Qt::QueuedConnection);
        }
    });
    client.network()->login();
    // Offline alone would not do, because the network may still be in that state before the login
    // has got anywhere; cutDone rules this out.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return cutDone && client.network()->networkState() == NetworkState::Offline; }, 20000));
    // Lets work that is still queued, such as deferred deletions, run before the remaining
    // synchronizers are looked for.
    testkit::processEventsFor(20);
    EXPECT_TRUE(client.controller()->syncProgressInfo().syncRoutineProgressMap().isEmpty());
    EXPECT_FALSE(client.controller()->syncProgressInfo().isInProgress());
    // A lower bound only: the test fixes that the change is announced, not how often.
    EXPECT_GE(progressSignals, 1);
    EXPECT_TRUE(client.controller()->findChildren<controller_impl::Synchronizer *>().isEmpty());
}

TEST_F(ControllerEndToEndTest, TypingOfOneClientReachesTheOther)
{
    ClientProfile alice(server, QStringLiteral("alice"));
    ClientProfile bob(server, QStringLiteral("bob"));
    // Typing is taken only for rooms and members the sync has stored.
    ASSERT_TRUE(alice.loginAndSync());
    ASSERT_TRUE(bob.loginAndSync());
    const qint64 aliceId = alice.network()->myUserId();
    // Both users must be members of this room for the broadcast to be taken.
    const qint64 roomId = 1;
    RemoteTypingStates *bobSees = bob.model()->roomPool()->getOrCreateCRoom(roomId)->remoteTypingStates();
    LocalTypingStates *aliceTypes = alice.model()->roomPool()->getOrCreateCRoom(roomId)->localTypingStates();
    aliceTypes->onTypingStateChangedInLocalTextMessageEditor(true, 0, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return !bobSees->typingUsers().isEmpty(); }));
    // The whole list is compared, so a second entry for the same user would fail as well.
    EXPECT_EQ(bobSees->typingUsers(), QList<RemoteTypingStates::TypingUserData>({{aliceId, 0, 0}}));
    aliceTypes->onTypingStateChangedInLocalTextMessageEditor(false, 0, 0);
    EXPECT_TRUE(testkit::waitUntil([&] { return bobSees->typingUsers().isEmpty(); }));
}

// A bare client sends 1400 broadcasts for two rooms, many with ids the receiver does not know.
// Afterwards the receiver may hold one state of the sender per room at most, must not refer to an
// unknown message and must not have gained rooms.
TEST_F(ControllerEndToEndTest, AFloodOfTypingBroadcastsFromAnotherClientLeavesOneStatePerRoom)
{
    ClientProfile alice(server, QStringLiteral("alice"));
    ASSERT_TRUE(alice.loginAndSync());
    std::unique_ptr<ProtocolClient> bob = serverSideClient("bob");
    ASSERT_TRUE(bob);
    Engine *engine = alice.engine();
    // Stays -1 when the room is not found, which the ASSERT_GT checks below catch before the id is
    // used.
    qint64 design = -1;
    qint64 general = -1;
    const RoomSet rooms = engine->roomEngine()->allRooms();
    for (const Room &room : rooms.list()) {
        if (room.roomName() == QLatin1String("Design"))
            design = room.roomId();
        if (room.roomName() == QLatin1String("General"))
            general = room.roomId();
    }
    ASSERT_GT(design, 0);
    ASSERT_GT(general, 0);
    const QList<qint64> designMessages =
        engine->textMessageEngine()->textMessageIdToLastModifiedMap(design).entityIds().values();
    ASSERT_FALSE(designMessages.isEmpty());
    const qint64 bobId = engine->userEngine()->findUserByUserName(QStringLiteral("bob")).userId();
    const qsizetype roomCount = alice.model()->roomPool()->cRooms().size();

    // Known and unknown messages of Design, unknown discussions of General.
    for (int i = 0; i < 700; ++i) {
        // Odd rounds name a real message of Design, wrapping round its list: with 3 messages,
        // round 5 takes index 2. Even rounds use an id presumed unknown, such as 1000002 in round
        // 2.
        const qint64 editing = i % 2 ? designMessages.at(i % designMessages.size()) : 1000000 + i;
        bob->send(csp::TypingStateBroadcast(0, design, true, editing, 0));
        bob->send(csp::TypingStateBroadcast(0, general, true, 0, 2000000 + i));
    }
    // Then one plain broadcast, sent again each second in case the server thins the flood
    // out, until alice sees it.
    using Data = RemoteTypingStates::TypingUserData;
    RemoteTypingStates *inGeneral = alice.model()->roomPool()->findCRoomByRoomId(general)->remoteTypingStates();
    bool seen = false;
    // At most 15 rounds of up to one second each. The list must equal a single entry with both ids
    // 0, so leftovers of the flood do not pass, and the match also marks that the flood is through
    // before Design is examined.
    for (int attempt = 0; attempt < 15 && !seen; ++attempt) {
        bob->send(csp::TypingStateBroadcast(0, general, true, 0, 0));
        seen = testkit::waitUntil([&] { return inGeneral->typingUsers() == QList<Data>({{bobId, 0, 0}}); }, 1000);
    }
    ASSERT_TRUE(seen);
    const QList<Data> inDesign = alice.model()->roomPool()->findCRoomByRoomId(design)->remoteTypingStates()
                                     ->typingUsers();
    // No entry is accepted too, since the last Design broadcast may have been dropped; if there is
    // one, it must name a message that exists in Design.
    ASSERT_LE(inDesign.size(), 1);
    if (!inDesign.isEmpty())
        EXPECT_TRUE(designMessages.contains(inDesign.first().editingTextMessageId));
    // Equal to the count from before the flood: the broadcasts created no room objects.
    EXPECT_EQ(alice.model()->roomPool()->cRooms().size(), roomCount);
}

// Follows a presence status, a new message and a reaction from one client through the server to
// another, waiting for each to show up in the second client's model or store.
TEST_F(ControllerEndToEndTest, MessageReactionAndPresenceOfOneClientReachTheOther)
{
    ClientProfile alice(server, QStringLiteral("alice"));
    ClientProfile bob(server, QStringLiteral("bob"));
    ASSERT_TRUE(alice.login());
    SKIP_UNLESS_SERVER_SYNCS(alice);
    SKIP_UNLESS_SERVER_ANSWERS(alice, Type::CreateTextMessageRequest, Type::SetTextMessageUserReactionRequest,
                               Type::PresenceStatusesRequest);
    ASSERT_TRUE(alice.waitForSyncEnd());
    ASSERT_TRUE(bob.loginAndSync());
    const qint64 aliceId = alice.network()->myUserId();
    CUser *aliceAtBob = bob.model()->userPool()->getOrCreateCUser(aliceId);
    // EXPECT rather than ASSERT, as the message part below does not depend on the presence status.
    EXPECT_TRUE(testkit::waitUntil([&] { return aliceAtBob->presenceStatus() != PresenceStatus::Undefined; }));

    // The message has to go to a room that both clients have, or the second one would not receive
    // it.
    const FlatSet<qint64> shared = FlatSet<qint64>::intersect(alice.engine()->roomEngine()->allRooms().roomIds(),
                                                              bob.engine()->roomEngine()->allRooms().roomIds());
    ASSERT_FALSE(shared.isEmpty());
    const qint64 roomId = shared.values().first();
    alice.network()->sendUserTriggeredRequest(
        csp::CreateTextMessageRequest(nextId(), roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                      QStringLiteral("hello bob"), QByteArray()),
        alice.controller());
    ASSERT_TRUE(testkit::waitUntil([&] {
        const TextMessage last = bob.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
        return !last.isNull() && last.text() == QStringLiteral("hello bob");
    }));
    // Snapshot from before the reaction; its modification time is what the wait below compares
    // with.
    const TextMessage before = bob.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
    alice.network()->sendUserTriggeredRequest(
        csp::SetTextMessageUserReactionRequest(nextId(), before.textMessageId(), QStringLiteral("\U0001F44D")),
        alice.controller());
    // The reaction changes the message on both sides alike.
    ASSERT_TRUE(testkit::waitUntil([&] {
        const TextMessage now
            = bob.engine()->textMessageEngine()->findTextMessageByTextMessageId(before.textMessageId());
        // Both conditions are needed: the copies are equal before the reaction as well, so
        // equality alone could end the wait too early.
        return now.lastModifiedUtcMillis() != before.lastModifiedUtcMillis()
            && now == alice.engine()->textMessageEngine()->findTextMessageByTextMessageId(before.textMessageId());
    }));
}

// Uploads a file, cuts the connection after the first chunk has been answered, logs in again and
// expects the upload to finish without being started anew. Then a picture is uploaded, which must
// also receive a thumbnail.
TEST_F(ControllerEndToEndTest, UploadArrivesVerifiedResumesAfterACutAndAPictureGetsAThumbnail)
{
    ClientProfile client(server, QStringLiteral("alice"));
    ASSERT_TRUE(client.login());
    SKIP_UNLESS_SERVER_SYNCS(client);
    SKIP_UNLESS_SERVER_ANSWERS(client, Type::CreateTextMessageRequest, Type::CreateAttachmentRequest,
                               Type::AppendAttachmentChunkRequest,
                               Type::AttachmentFileInfoRequest, Type::SetAttachmentThumbnailRequest);
    ASSERT_TRUE(client.waitForSyncEnd());
    const qint64 roomId = client.engine()->roomEngine()->allRooms().roomIds().values().first();
    // Files are attached to one's own message.
    client.network()->sendUserTriggeredRequest(
        csp::CreateTextMessageRequest(nextId(), roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                      QStringLiteral("files"), QByteArray()),
        client.controller());
    TextMessage anchor;
    ASSERT_TRUE(testkit::waitUntil([&] {
        // Assigned on each poll, so that after the wait anchor holds the message the files are
        // attached to.
        anchor = client.engine()->textMessageEngine()->lastTextMessageByRoomId(roomId);
        return !anchor.isNull() && anchor.text() == QStringLiteral("files");
    }));

    QTemporaryDir dir;
    QByteArray data(300 * 1024, Qt::Uninitialized);
    // Fills all 307200 bytes, which were left uninitialized above. Neighbouring bytes differ (0,
    // 221 and 187 for the first three), so a lost or misplaced part of the file changes the
    // checksum.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 7919) >> 3);
    const QString path = dir.filePath(QStringLiteral("report.bin"));
    {
        // The inner block closes the file, and so flushes it, before the upload reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    bool cut = false;
    QObject context;
    QObject::connect(client.network(), &Network::networkMessage, &context, [&](const csp::NetworkMessage &m) {
        // The connection goes away after the first answered chunk.
        if (!cut && m.type() == Type::AppendAttachmentChunkResponse) {
            // Set before the logout is queued, so further chunk answers do not order a second one.
            cut = true;
            QMetaObject::invokeMethod(&context, [&] { client.network()->logout(); }, Qt::QueuedConnection);
        }
    });
    client.controller()->startAttachFilesWorkflow(anchor.textMessageId(), {path});
    // Waiting for cut as well shows that the connection ended because of the chunk answer and not
    // earlier.
    ASSERT_TRUE(testkit::waitUntil([&] { return cut && client.network()->networkState() == NetworkState::Offline; },
                                   30000));
    // The upload is not started again by the test; after this login the client has to continue it
    // by itself.
    ASSERT_TRUE(client.login());
    // Looks for the file by name among the message's attachments and returns it once it is ready
    // for download. Until then it returns a null Attachment, so an unfinished upload reads as not
    // there.
    const auto uploaded = [&](const QString &fileName) {
        const AttachmentSet attachments =
            client.engine()->attachmentEngine()->attachmentsByTextMessageId(anchor.textMessageId());
        for (const Attachment &a : attachments.list()) {
            if (a.fileName() == fileName && a.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient)
                return a;
        }
        return Attachment();
    };
    ASSERT_TRUE(testkit::waitUntil([&] { return !uploaded(QStringLiteral("report.bin")).isNull(); }, 60000));
    // The server has checked the SHA-1 of what it received against the client's.
    EXPECT_EQ(uploaded(QStringLiteral("report.bin")).fileChecksum(),
              QCryptographicHash::hash(data, QCryptographicHash::Sha1));
    // Size and checksum are checked on the client's stored record after the cut, so bytes sent
    // twice or left out would show.
    EXPECT_EQ(uploaded(QStringLiteral("report.bin")).fileSize(), data.size());

    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(image.save(picture, "PNG"));
    client.controller()->startAttachFilesWorkflow(anchor.textMessageId(), {picture});
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            // The thumbnail is set by a request of its own and may come later than the ready
            // state, so the wait asks for both on a freshly read record.
            const Attachment a = uploaded(QStringLiteral("picture.png"));
            return !a.isNull() && a.properties().hasThumbnail();
        },
        60000));
}

} // namespace
