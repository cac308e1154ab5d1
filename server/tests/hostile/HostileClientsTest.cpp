// Hostile clients from the test kit against the real server, each while a well-behaved
// client keeps syncing and pinging: nothing is lost and the good client stays served.
#include "DataSyncRequiredEvent.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "core/Request.h"
#include "crypto/AesCrypt.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "impl/ClientConnection.h"
#include "serialization/DataFrame.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FileSizeLimit.h"
#include "testkit/HostileClients.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/SyncingClient.h"
#include "testkit/ThreadPoolHold.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "udp/UdpDatagram.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;
using testkit::SyncingClient;

namespace {

// Wide bounds: they catch a server that stalls, not a slow machine.
constexpr qint64 ServedRoundTripMs = 20000;

int nextId()
{
    return csp::Request::nextRequestId();
}

// Letters that compress only a little, as real text of that length would.
QString noisyText(int length, quint32 seed)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-";
    QRandomGenerator random(seed);
    QString text(length, Qt::Uninitialized);
    for (QChar &c : text)
        c = QLatin1Char(letters[random.bounded(int(sizeof letters) - 1)]);
    return text;
}

QByteArray digest(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
}

class HostileClientsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        generalId = queryId("SELECT id FROM room WHERE name = 'General'");
        designId = queryId("SELECT id FROM room WHERE name = 'Design'");
        operationsId = queryId("SELECT id FROM room WHERE name = 'Operations'");
    }

    qint64 queryId(const char *sql)
    {
        const auto rows = server.querySql(QString::fromLatin1(sql));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    std::unique_ptr<SyncingClient> goodClient(const char *name)
    {
        auto client = server.loggedInClient(QString::fromLatin1(name));
        return client ? std::make_unique<SyncingClient>(std::move(client)) : nullptr;
    }

    // The good client is still served: a ping comes back and the room syncs whole.
    void expectServed(SyncingClient &good, qint64 roomId)
    {
        const qint64 roundTrip = good.ping();
        EXPECT_GE(roundTrip, 0);
        EXPECT_LT(roundTrip, ServedRoundTripMs);
        const auto messages = good.syncRoom(roomId);
        ASSERT_TRUE(messages);
        EXPECT_EQ(qint64(messages->size()),
                  queryId(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE room_id = %1")
                              .arg(roomId)
                              .toLatin1()
                              .constData()));
        RecordProperty("longest_round_trip_ms", int(good.longestRoundTrip()));
    }

    ServerFixture server;
    qint64 generalId = -1;
    qint64 designId = -1;
    qint64 operationsId = -1;
};

TEST_F(HostileClientsTest, MessagesOfAlmostAMegabyteReachTheOtherMemberWhoseSyncCompletes)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto bob = goodClient("bob");
    ASSERT_TRUE(alice && bob);
    constexpr int Count = 30;
    constexpr int Length = 1000 * 1000 - 100;
    QHash<qint64, QByteArray> sent;
    QList<QString> texts;
    for (int i = 0; i < Count; ++i) {
        texts.append(noisyText(Length, quint32(i + 1)));
        alice->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, texts.last(), QByteArray()));
    }
    for (int i = 0; i < Count; ++i) {
        const auto response = alice->waitFor<csp::CreateTextMessageResponse>();
        ASSERT_TRUE(response);
        ASSERT_FALSE(response->error().hasError());
        sent.insert(response->createdTextMessageId(), digest(texts[i]));
        // Bob is answered between alice's posts.
        if (i % 10 == 9)
            EXPECT_GE(bob->ping(), 0);
    }

    // Every event reached bob whole, and his sync brings every message.
    for (int i = 0; i < Count; ++i) {
        const auto event = bob->client().waitFor<csp::TextMessageCreatedEvent>();
        ASSERT_TRUE(event) << i;
        EXPECT_EQ(digest(event->textMessage().text()), sent.value(event->textMessage().textMessageId()));
    }
    const auto messages = bob->syncRoom(designId);
    ASSERT_TRUE(messages);
    int large = 0;
    for (const TextMessage &message : *messages) {
        if (!sent.contains(message.textMessageId()))
            continue;
        ++large;
        EXPECT_EQ(digest(message.text()), sent.value(message.textMessageId()));
    }
    EXPECT_EQ(large, Count);
    // No answer carried more than about half a frame of text.
    EXPECT_LE(bob->largestTextMessagesResponseBytes(), ombrix_server::ServerOptions::ResponseByteBudget);
    EXPECT_GT(bob->textMessagesResponseCount(), Count / 5);
    EXPECT_LT(bob->longestRoundTrip(), ServedRoundTripMs);
}

TEST_F(HostileClientsTest, CompressedFramesBeforeTheHandshakeAreRefusedWithoutInflating)
{
    auto good = goodClient("carol");
    ASSERT_TRUE(good);
    testkit::LogCapture log;
    QRandomGenerator random(7);
    QByteArray incompressible(8 * 1024 * 1024 - 64, Qt::Uninitialized);
    for (char &byte : incompressible)
        byte = char(random.bounded(256));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        auto hostile = server.connectClient();
        ASSERT_TRUE(hostile);
        if (i % 2 == 0) {
            // A frame of nearly 8 MiB: refused by its header alone.
            hostile->sendFrame(testkit::compressedEnvelope(csp::NetworkMessageType::HandshakeRequest, incompressible));
        } else {
            // A few KiB that claim to inflate to 64 MiB.
            hostile->sendFrame(testkit::compressedEnvelope(csp::NetworkMessageType::HandshakeRequest,
                                                           QByteArray(1000, 'x'), qint64(64) * 1024 * 1024));
        }
        EXPECT_TRUE(hostile->waitForDisconnected());
        EXPECT_GE(good->ping(), 0);
    }
    EXPECT_TRUE(log.anyContains(QStringLiteral("at most 8192 are allowed before the login")));
    EXPECT_TRUE(log.anyContains(QStringLiteral("compressed message before the login")));
    expectServed(*good, generalId);
}

TEST_F(HostileClientsTest, CompressedMessagesOfASessionAreBoundedPerTypeAndInflatedAside)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto good = goodClient("bob");
    ASSERT_TRUE(alice && good);
    // A text of 1 MB, compressed: inflated off the server's thread, then handled in order.
    const QString text = noisyText(1000 * 1000, 3);
    const int requestId = nextId();
    const QByteArray args = csp::CreateTextMessageRequest(requestId, designId, 0, TextMessageType::Regular,
                                                          TextMarkupType::TextPlain, text, QByteArray())
                                .toArgs()
                                .data();
    alice->sendFrame(testkit::compressedEnvelope(csp::NetworkMessageType::CreateTextMessageRequest, args));
    EXPECT_GE(good->ping(), 0);
    // A ping sent after it is answered after it.
    ASSERT_TRUE(alice->roundTrip());
    const auto created = alice->take(csp::NetworkMessageType::CreateTextMessageResponse, 0);
    ASSERT_TRUE(created);
    EXPECT_EQ(static_cast<const csp::CreateTextMessageResponse &>(*created).requestId(), requestId);
    EXPECT_FALSE(static_cast<const csp::CreateTextMessageResponse &>(*created).error().hasError());
    const auto event = good->client().waitFor<csp::TextMessageCreatedEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(digest(event->textMessage().text()), digest(text));

    // Over its type's cap the connection ends, before anything is inflated.
    const struct
    {
        const char *name;
        csp::NetworkMessageType type;
        qint64 declared;
    } cases[] = {
        {"ping declaring more than a frame", csp::NetworkMessageType::TcpPingRequest, 8 * 1024 * 1024 + 1},
        {"text message declaring more than two frames", csp::NetworkMessageType::CreateTextMessageRequest,
         16 * 1024 * 1024 + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto hostile = server.loggedInClient(QStringLiteral("carol"));
        ASSERT_TRUE(hostile);
        testkit::LogCapture log;
        hostile->sendFrame(testkit::compressedEnvelope(c.type, QByteArray(100, 'a'), c.declared));
        EXPECT_TRUE(hostile->waitForDisconnected());
        EXPECT_TRUE(log.anyContains(QStringLiteral("declares %1 bytes").arg(c.declared)));
        EXPECT_GE(good->ping(), 0);
    }
    expectServed(*good, designId);
}

TEST_F(HostileClientsTest, ThousandsOfIdleSocketsOfOneAddressKeepItsShareAndNoLoginOut)
{
    using ombrix_server::ServerOptions;
    auto good = goodClient("bob");
    ASSERT_TRUE(good);
    testkit::LogCapture log;
    // The server under the sanitizers takes a minute or more for 2,000 sockets on a
    // machine busy with other work: the waits are long (four of them within the suite's
    // 600 s for a test), and end as soon as they may.
    constexpr int HordeTimeoutMs = 150000;
    testkit::RawSocketHorde horde(server.host(), server.port());
    horde.open(2000, HordeTimeoutMs);
    // The address keeps its share of the connections not logged in, the newest ones; the
    // server closes the others.
    ASSERT_TRUE(horde.waitUntilConnectedAtMost(ServerOptions::DefaultMaxPendingConnectionsPerAddress, HordeTimeoutMs));
    EXPECT_TRUE(testkit::waitUntil([&] {
        return server.handshakingConnectionCount() == ServerOptions::DefaultMaxPendingConnectionsPerAddress;
    }));
    expectServed(*good, designId);
    // A login from the same address takes the place of the socket silent longest.
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("carol")));
    EXPECT_TRUE(horde.waitUntilConnectedAtMost(ServerOptions::DefaultMaxPendingConnectionsPerAddress - 1, HordeTimeoutMs));
    server.dropIdleConnections();
    EXPECT_TRUE(log.anyContains(QStringLiteral("connections not logged in to make room for new ones")));

    // The deadline of their TLS handshake ends the rest.
    server.clock().advance(ServerOptions::LoginDeadlineInMillis);
    server.dropIdleConnections();
    EXPECT_TRUE(horde.waitUntilConnectedAtMost(0, HordeTimeoutMs));
    EXPECT_EQ(server.handshakingConnectionCount(), 0);
    EXPECT_TRUE(good->client().isConnected());
    EXPECT_TRUE(log.anyContains(QStringLiteral("no TLS handshake within 10 s")));
}

// Silent sockets from loopback addresses standing for other hosts, and logins beside them.
struct Crowd
{
    const char *name;
    int maxConnections;
    int maxPendingPerAddress;
    // Addresses 127.0.0.<first> on, each with that many silent sockets.
    int firstAddress;
    int addressCount;
    int socketsPerAddress;
    // And 127.0.0.200 with that many.
    int crowdedAddressSockets;
};

QHostAddress loopback(int lastByte)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(lastByte));
}

TEST(HostileCrowdTest, SilentConnectionsOfManyAddressesOrOneKeepNoLoginOutWhateverTheCaps)
{
    using ombrix_server::ServerOptions;
    const Crowd crowds[] = {
        {"the default caps", ServerOptions::DefaultMaxConnections,
         ServerOptions::DefaultMaxPendingConnectionsPerAddress, 10, 100, 20, 300},
        {"100 connections in all", 100, ServerOptions::DefaultMaxPendingConnectionsPerAddress, 10, 0, 0, 300},
        {"32 pending per address", ServerOptions::DefaultMaxConnections, 32, 10, 4, 10, 100},
    };
    for (const Crowd &crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        ServerFixture::Settings settings;
        settings.maxConnections = crowd.maxConnections;
        settings.maxPendingConnectionsPerAddress = crowd.maxPendingPerAddress;
        ServerFixture server(settings);
        ASSERT_TRUE(server.isRunning());
        auto logged = server.loggedInClient(QStringLiteral("bob"));
        ASSERT_TRUE(logged);

        testkit::RawSocketHorde horde(server.host(), server.port());
        for (int a = 0; a < crowd.addressCount; ++a)
            horde.open(crowd.socketsPerAddress, 60000, loopback(crowd.firstAddress + a));
        horde.open(crowd.crowdedAddressSockets, 60000, loopback(200));
        // The server holds them all, as far as its caps let it (Bob takes one place).
        const int held = crowd.addressCount * qMin(crowd.socketsPerAddress, crowd.maxPendingPerAddress)
            + qMin(crowd.crowdedAddressSockets, crowd.maxPendingPerAddress);
        EXPECT_TRUE(testkit::waitUntil([&] {
            return server.handshakingConnectionCount()
                == std::min({held, crowd.maxConnections - 1, ServerOptions::DefaultMaxPendingConnections});
        }));

        // Logins from a new address, from an address of the many and from the crowded one.
        for (const int from : {1, crowd.firstAddress, 200}) {
            auto client = server.loggedInClient(QStringLiteral("alice"), loopback(from));
            EXPECT_TRUE(client) << from;
            EXPECT_TRUE(client && client->roundTrip()) << from;
            // The attackers come back at once, as many again.
            horde.open(crowd.crowdedAddressSockets, 60000, loopback(200));
        }
        EXPECT_TRUE(logged->roundTrip());
        EXPECT_LE(server.handshakingConnectionCount(), ServerOptions::DefaultMaxPendingConnections);
        EXPECT_LE(server.connectionCount() + server.handshakingConnectionCount(), crowd.maxConnections);
    }
}

TEST_F(HostileClientsTest, SocketsDroppedBeforeTheirTlsHelloLeaveTheListenerAccepting)
{
    testkit::RawSocketHorde horde(server.host(), server.port());
    horde.openAndDrop(100);
    EXPECT_TRUE(testkit::waitUntil([&] { return server.handshakingConnectionCount() == 0; }));
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->roundTrip());
}

TEST_F(HostileClientsTest, PingsWithoutALoginDoNotKeepASocketPastTheDeadline)
{
    auto good = goodClient("bob");
    auto pinging = server.connectClient();
    auto handshaken = server.connectClient();
    ASSERT_TRUE(good && pinging && handshaken);
    ASSERT_TRUE(handshaken->handshake());
    testkit::LogCapture log;
    for (int second = 3; second < 10; second += 3) {
        server.clock().advance(3000);
        pinging->send(csp::TcpPingRequest(nextId(), second, 0));
        ASSERT_TRUE(pinging->waitFor<csp::TcpPingResponse>());
        handshaken->send(csp::TcpPingRequest(nextId(), second, 0));
        ASSERT_TRUE(handshaken->waitFor<csp::TcpPingResponse>());
        EXPECT_GE(good->ping(), 0);
        server.dropIdleConnections();
    }
    EXPECT_TRUE(pinging->isConnected() && handshaken->isConnected());
    server.clock().advance(1000);
    server.dropIdleConnections();
    EXPECT_TRUE(pinging->waitForDisconnected());
    EXPECT_TRUE(handshaken->waitForDisconnected());
    EXPECT_TRUE(log.anyContains(QStringLiteral("no login within 10 s")));
    // The logged-in client, which pinged all along, stays.
    EXPECT_TRUE(good->client().isConnected());
}

TEST(HostileLoginTest, LoginStormIsBoundedAndBacksOffWhileOthersStayServed)
{
    ServerFixture::Settings settings;
    // Checks slow enough that the storm outruns them.
    settings.passwordHashIterations = 20000;
    settings.maxPendingConnectionsPerAddress = 1000;
    ServerFixture server(settings);
    ASSERT_TRUE(server.isRunning());
    auto good = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(good);
    SyncingClient alice(std::move(good));
    constexpr int StormSize = 200;
    // The answers come in the order the checks end: a loaded machine needs minutes for all.
    constexpr int StormAnswerTimeoutMs = 300000;

    // Others stay served while the checks cannot keep up, however slow the machine: with
    // the server's check threads held, a storm of logins from another address fills the
    // check queue, and Alice is answered while not one check has ended.
    {
        const QHostAddress elsewhere(QStringLiteral("127.0.0.2"));
        std::vector<std::unique_ptr<ProtocolClient>> storm;
        for (int i = 0; i < StormSize; ++i) {
            auto client = server.connectClient(elsewhere);
            ASSERT_TRUE(client);
            ASSERT_TRUE(client->handshake());
            storm.push_back(std::move(client));
        }
        testkit::ThreadPoolHold checks(server.workerPool());
        for (int i = 0; i < StormSize; ++i) {
            storm[i]->send(csp::LoginRequest(nextId(), QStringLiteral("eve%1").arg(i), QStringLiteral("guess"),
                                             ClientType::LinuxDesktop, QString(), true));
        }
        // Once a client's ping is back its login was handled: turned away, or waiting for
        // its check.
        int waiting = 0;
        for (const auto &client : storm) {
            ASSERT_TRUE(client->roundTrip());
            if (!client->hasQueued(csp::NetworkMessageType::LoginResponse))
                ++waiting;
        }
        EXPECT_GT(waiting, 0) << "the password checks ran on the server's own thread";
        EXPECT_LT(waiting, StormSize) << "the check queue has no bound";
        EXPECT_GE(alice.ping(), 0);
        checks.release();
        for (int i = 0; i < StormSize; ++i)
            ASSERT_TRUE(storm[i]->waitFor<csp::LoginResponse>(StormAnswerTimeoutMs)) << i;
    }

    // Two hundred connections, handshaken first, then all their logins at once: half of
    // them guess bob's password, half try names without account.
    std::vector<std::unique_ptr<ProtocolClient>> storm;
    for (int i = 0; i < StormSize; ++i) {
        auto client = server.connectClient();
        ASSERT_TRUE(client);
        ASSERT_TRUE(client->handshake());
        storm.push_back(std::move(client));
    }
    for (int i = 0; i < StormSize; ++i) {
        const QString name = i % 2 == 0 ? QStringLiteral("bob") : QStringLiteral("mallory%1").arg(i);
        storm[i]->send(csp::LoginRequest(nextId(), name, QStringLiteral("guess%1").arg(i), ClientType::LinuxDesktop,
                                         QString(), true));
    }
    EXPECT_GE(alice.ping(), 0);
    QMap<int, int> statuses;
    int busy = 0;
    int busyWithoutAccount = 0;
    int heldBack = 0;
    for (int i = 0; i < StormSize; ++i) {
        const auto response = storm[i]->waitFor<csp::LoginResponse>(StormAnswerTimeoutMs);
        ASSERT_TRUE(response) << i;
        ++statuses[int(response->status().value())];
        const auto error = storm[i]->take(csp::NetworkMessageType::ServerErrorEvent, 0);
        const QString why = error ? static_cast<const csp::ServerErrorEvent &>(*error).explanation() : QString();
        if (why.contains(QStringLiteral("busy"))) {
            ++busy;
            busyWithoutAccount += i % 2;
        } else if (why.startsWith(QStringLiteral("Too many failed logins"))) {
            ++heldBack;
        }
    }
    // Every attempt was answered and none succeeded; the check queue turned some away,
    // the names without account as well: they wait for the same checks. Once Bob's
    // account had failed often from the address, and names without account too, their
    // attempts were held back.
    EXPECT_EQ(statuses.value(int(LoginResponseStatus::Success)), 0);
    EXPECT_EQ(statuses.value(int(LoginResponseStatus::UnknownError)), busy + heldBack);
    EXPECT_GT(busy, 0);
    EXPECT_GT(busyWithoutAccount, 0);
    EXPECT_GT(statuses.value(int(LoginResponseStatus::InvalidPasswordError)), 0);
    EXPECT_GT(statuses.value(int(LoginResponseStatus::NoSuchUserError)), 0);
    EXPECT_GE(alice.ping(), 0);

    // Bob's account is held back from this address now, even with the right password,
    // and so are names without account...
    for (const QString &name : {QStringLiteral("bob"), QStringLiteral("mallory")}) {
        auto refusedClient = server.connectClient();
        ASSERT_TRUE(refusedClient);
        const auto refused = refusedClient->login(name, server.password());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status().value(), LoginResponseStatus::UnknownError);
        const auto why = refusedClient->waitFor<csp::ServerErrorEvent>();
        ASSERT_TRUE(why);
        EXPECT_TRUE(why->explanation().startsWith(QStringLiteral("Too many failed logins")));
    }
    // ...but not the other accounts of the same address.
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("carol")));

    // After the longest wait the right password works again.
    storm.clear();
    server.clock().advance(61000);
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("bob")));
}

TEST_F(HostileClientsTest, TypingFloodReachesOthersAsAboutOneStatePerSecond)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto bob = goodClient("bob");
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(bob->client().roundTrip());
    while (bob->client().takeNext(0)) {}

    // Starts and stops by turns, ending on a start.
    constexpr int Flood = 1501;
    for (int i = 0; i < Flood; ++i)
        alice->send(csp::TypingStateBroadcast(0, designId, i % 2 == 0, -1, 0));
    ASSERT_TRUE(alice->roundTrip());
    ASSERT_TRUE(bob->client().roundTrip());
    // The first start and its stop went out; the last start waits for the second.
    const auto first = bob->client().waitFor<csp::TypingStateBroadcast>(0);
    const auto stop = bob->client().waitFor<csp::TypingStateBroadcast>(0);
    ASSERT_TRUE(first && stop);
    EXPECT_TRUE(first->isTyping());
    EXPECT_FALSE(stop->isTyping());
    EXPECT_EQ(bob->client().pendingMessageCount(), 0);

    server.clock().advance(1000);
    server.dropIdleConnections();
    const auto last = bob->client().waitFor<csp::TypingStateBroadcast>();
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isTyping());
    EXPECT_EQ(last->userId(), alice->userId());
    server.clock().advance(1000);
    server.dropIdleConnections();
    EXPECT_TRUE(bob->client().receivesNothingWithin(200));

    // Ids of another room's message are not passed on.
    const qint64 foreign =
        queryId("SELECT MIN(id) FROM text_message WHERE room_id = (SELECT id FROM room WHERE name = 'Operations')");
    server.clock().advance(1000);
    alice->send(csp::TypingStateBroadcast(0, designId, true, foreign, 0));
    const auto error = alice->waitFor<csp::ServerErrorEvent>();
    ASSERT_TRUE(error);
    ASSERT_TRUE(bob->client().roundTrip());
    EXPECT_FALSE(bob->client().hasQueued(csp::NetworkMessageType::TypingStateBroadcast));
    expectServed(*bob, designId);
}

TEST_F(HostileClientsTest, ReplayedUdpPingFromAnotherPortMovesNothing)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    AesCrypt crypt;
    testkit::UdpSender client;
    testkit::UdpSender attacker;
    const auto ping = [&](int requestId) {
        return UdpDatagram::writeClientDatagram(crypt, alice->udpCryptKey(), alice->userSessionId(),
                                                csp::UdpPingRequest(requestId));
    };
    const auto answeredId = [&](const QByteArray &datagram) {
        const auto message =
            UdpDatagram::readServerDatagram(crypt, datagram, alice->udpCryptKey(), alice->userSessionId());
        return message ? static_cast<const csp::UdpPingResponse &>(*message).requestId() : -1;
    };

    const int first = nextId();
    const QByteArray captured = ping(first);
    client.send(server.port(), captured);
    EXPECT_EQ(answeredId(client.receive(ProtocolClient::DefaultTimeoutMs)), first);

    // The same bytes from another port: not answered, there or here.
    attacker.send(server.port(), captured);
    EXPECT_TRUE(attacker.receivesNothingWithin(300));
    EXPECT_TRUE(client.receivesNothingWithin(0));
    // The session still answers where it was.
    const int second = nextId();
    client.send(server.port(), ping(second));
    EXPECT_EQ(answeredId(client.receive(ProtocolClient::DefaultTimeoutMs)), second);
    // A newer ping that opens under the key may move it: the client changed ports.
    const int third = nextId();
    attacker.send(server.port(), ping(third));
    EXPECT_EQ(answeredId(attacker.receive(ProtocolClient::DefaultTimeoutMs)), third);
}

TEST_F(HostileClientsTest, BurstOfJunkDatagramsLeavesTheUdpPeerReadingAndTheLogQuiet)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    testkit::UdpSender junk;
    testkit::UdpSender client;
    AesCrypt crypt;
    testkit::LogCapture log;
    junk.sendJunk(server.port(), 5000);
    // UDP loses what a full buffer cannot take, so the client pings again, as the real
    // client does, until an answer comes.
    bool answered = false;
    const QDeadlineTimer deadline(ProtocolClient::DefaultTimeoutMs);
    while (!answered && !deadline.hasExpired()) {
        const int requestId = nextId();
        client.send(server.port(), UdpDatagram::writeClientDatagram(crypt, alice->udpCryptKey(),
                                                                    alice->userSessionId(),
                                                                    csp::UdpPingRequest(requestId)));
        const QByteArray answer = client.receive(500);
        if (answer.isEmpty())
            continue;
        const auto message =
            UdpDatagram::readServerDatagram(crypt, answer, alice->udpCryptKey(), alice->userSessionId());
        answered = message && static_cast<const csp::UdpPingResponse &>(*message).requestId() == requestId;
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'\n').toStdString();
    EXPECT_TRUE(alice->roundTrip());
}

TEST_F(HostileClientsTest, ClientThatStopsReadingIsNotReadEitherAndIsDroppedWhenItNeverDrains)
{
    auto alice = goodClient("alice");
    auto bob = server.loggedInClient(QStringLiteral("bob"));
    ASSERT_TRUE(alice && bob);
    // Well beyond what the system's socket buffers take.
    constexpr int Flood = 30;
    const auto flood = [&](int count, quint32 seed) {
        for (int i = 0; i < count; ++i)
            alice->client().send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                               TextMarkupType::TextPlain,
                                                               noisyText(700 * 1000, seed + quint32(i)), QByteArray()));
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(alice->client().waitFor<csp::CreateTextMessageResponse>());
    };

    // Bob stops reading; more than his output cap waits for him. What he sends then is
    // not read until he takes his output.
    bob->setReading(false);
    flood(Flood, 100);
    const int pingsBefore = server.receivedMessageCount(csp::NetworkMessageType::TcpPingRequest);
    bob->send(csp::TcpPingRequest(nextId(), 1, 0));
    testkit::processEventsFor(300);
    EXPECT_GE(alice->ping(), 0);
    EXPECT_EQ(server.receivedMessageCount(csp::NetworkMessageType::TcpPingRequest), pingsBefore + 1);
    EXPECT_GT(server.bufferedByteCount(), 0);
    bob->setReading(true);
    EXPECT_TRUE(bob->waitFor<csp::TcpPingResponse>());
    for (int i = 0; i < Flood; ++i)
        ASSERT_TRUE(bob->waitFor<csp::TextMessageCreatedEvent>()) << i;

    // Stuck for good: dropped once it took nothing for the time-out. The system's buffers
    // fill at their own pace and each write they take restarts the stall, so the clock
    // moves only once the output stands still.
    bob->setReading(false);
    flood(Flood, 200);
    qint64 lastBuffered = -1;
    int steadyChecks = 0;
    const QDeadlineTimer settleDeadline(60000);
    while (steadyChecks < 3 && !settleDeadline.hasExpired()) {
        testkit::processEventsFor(200);
        const qint64 buffered = server.bufferedByteCount();
        steadyChecks = buffered == lastBuffered ? steadyChecks + 1 : 0;
        lastBuffered = buffered;
    }
    // The two time-outs start together when Bob takes nothing; which one ends him is told
    // by where his output waits. Beyond his cap at the server he is stalled; had the
    // system's buffers taken it all, he would only be idle.
    ASSERT_GT(server.bufferedByteCount(), ombrix_server_impl::ClientConnection::OutputCapBytes);
    testkit::LogCapture log;
    EXPECT_GE(alice->ping(), 0);
    server.clock().advance(20000);
    server.dropIdleConnections();
    EXPECT_EQ(server.loggedInConnectionCount(), 2);
    // Alice stays active. A write the system still takes from Bob's output restarts his
    // stall, so the clock goes on, step by step, until he is dropped.
    const QDeadlineTimer stallDeadline(120000);
    while (server.loggedInConnectionCount() == 2 && !stallDeadline.hasExpired()) {
        EXPECT_GE(alice->ping(), 0);
        server.clock().advance(10000);
        server.dropIdleConnections();
    }
    EXPECT_TRUE(testkit::waitUntil([&] { return server.loggedInConnectionCount() == 1; }));
    EXPECT_TRUE(log.anyContains(QStringLiteral("takes nothing of what it is sent")));
    EXPECT_FALSE(log.anyContains(QStringLiteral("no message for")));
    expectServed(*alice, designId);
}

TEST_F(HostileClientsTest, ClientThatStopsReadingSeesTheEndOfItsConnectionWhenTheServerEndsIt)
{
    struct Ending
    {
        const char *name;
        // Texts of 700 kB for the room while the client does not read.
        int texts;
        const char *logged;
    };
    const Ending endings[] = {
        // Far over the output cap: dropped for taking nothing.
        {"dropped", 30, "takes nothing of what it is sent"},
        // Under the cap but more than the system's buffers take: closed as idle, and cut
        // when its last output is not taken.
        {"closed", 5, "took not all of its last output"},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        auto alice = goodClient("alice");
        auto bob = server.loggedInClient(QStringLiteral("bob"));
        ASSERT_TRUE(alice && bob);
        testkit::LogCapture log;
        bob->setReading(false);
        for (int i = 0; i < ending.texts; ++i)
            alice->client().send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                               TextMarkupType::TextPlain,
                                                               noisyText(700 * 1000, quint32(i)), QByteArray()));
        for (int i = 0; i < ending.texts; ++i)
            ASSERT_TRUE(alice->client().waitFor<csp::CreateTextMessageResponse>());
        ASSERT_TRUE(bob->isEstablishedInTheSystem());
        // Alice stays active while the clock moves on; Bob is ended in the end.
        for (int step = 0; step < 12 && !log.anyContains(QString::fromLatin1(ending.logged)); ++step) {
            testkit::processEventsFor(200);
            EXPECT_GE(alice->ping(), 0);
            server.clock().advance(10000);
            server.dropIdleConnections();
        }
        EXPECT_TRUE(log.anyContains(QString::fromLatin1(ending.logged)));
        // Bob's side of the connection ends too, though he reads nothing.
        EXPECT_TRUE(testkit::waitUntil([&] { return !bob->isEstablishedInTheSystem(); }));
        EXPECT_TRUE(testkit::waitUntil([&] { return server.loggedInConnectionCount() == 1; }));
        expectServed(*alice, designId);
    }
}

TEST(HostileMemoryTest, OverTheMemoryBudgetTheSlowestReaderIsDroppedAndTheOthersGoOn)
{
    ServerFixture::Settings settings;
    settings.memoryBudgetBytes = 8 * 1024 * 1024;
    ServerFixture server(settings);
    ASSERT_TRUE(server.isRunning());
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto bob = server.loggedInClient(QStringLiteral("bob"));
    ASSERT_TRUE(alice && bob);
    const qint64 designId = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = 'Design'"))
                                .first()
                                .first()
                                .toLongLong();
    testkit::LogCapture log;
    bob->setReading(false);
    constexpr int Count = 24;
    for (int i = 0; i < Count; ++i) {
        alice->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, noisyText(1000 * 1000, quint32(i)),
                                                  QByteArray()));
    }
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(alice->waitFor<csp::CreateTextMessageResponse>()) << i;
    EXPECT_TRUE(testkit::waitUntil([&] { return server.loggedInConnectionCount() == 1; }));
    EXPECT_TRUE(log.anyContains(QStringLiteral("memory budget is spent")));
    EXPECT_TRUE(alice->roundTrip());
    EXPECT_EQ(server.querySql(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE length(text) = 1000000"))
                  .first()
                  .first()
                  .toInt(),
              Count);
    // What was held for bob is given back.
    alice.reset();
    bob.reset();
    EXPECT_TRUE(testkit::waitUntil([&] { return server.connectionCount() == 0 && server.bufferedByteCount() == 0; }));
}

TEST_F(HostileClientsTest, ChangeThatCannotBeStoredIsAnsweredWithAnErrorAndTheConnectionsStay)
{
    // A deferred rule that the commit of a 'poison' message breaks.
    ASSERT_TRUE(server.runSql(QStringLiteral(
        "CREATE TABLE trap (room_id INTEGER REFERENCES room(id) DEFERRABLE INITIALLY DEFERRED);"
        " CREATE TRIGGER spring AFTER INSERT ON text_message WHEN NEW.text = 'poison'"
        " BEGIN INSERT INTO trap VALUES (999999); END;")));
    struct Failure
    {
        const char *name;
        const char *text;
        // Files may not grow while the text is sent, as on a full disk.
        bool isDiskFull;
    };
    const Failure failures[] = {{"a broken rule", "poison", false}, {"a full disk", "lost", true}};
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto bob = server.loggedInClient(QStringLiteral("bob"));
    // Carol is not in "Design": nothing of the failed turns was for her.
    auto good = goodClient("carol");
    ASSERT_TRUE(alice && bob && good);
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        testkit::LogCapture log;
        std::optional<testkit::FileSizeLimit> fullDisk;
        if (failure.isDiskFull) {
            fullDisk.emplace(0);
            ASSERT_TRUE(fullDisk->isActive());
        }
        alice->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, QString::fromLatin1(failure.text),
                                                  QByteArray()));
        // The sender hears that it was not stored; nobody hears of the message.
        const auto refused = alice->waitFor<csp::CreateTextMessageResponse>();
        fullDisk.reset();
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->error().hasError());
        EXPECT_TRUE(bob->waitFor<csp::DataSyncRequiredEvent>());
        for (ProtocolClient *told : {alice.get(), bob.get()}) {
            EXPECT_TRUE(told->roundTrip());
            EXPECT_TRUE(told->isConnected());
            EXPECT_FALSE(told->hasQueued(csp::NetworkMessageType::TextMessageCreatedEvent));
        }
        EXPECT_TRUE(log.anyContains(QStringLiteral("rolled back")));
        EXPECT_TRUE(good->client().roundTrip());

        // The same connections store the next change.
        alice->send(csp::CreateTextMessageRequest(nextId(), designId, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, QStringLiteral("fine"), QByteArray()));
        const auto response = alice->waitFor<csp::CreateTextMessageResponse>();
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->error().hasError());
        // Both members hear of it, the author too.
        for (ProtocolClient *member : {alice.get(), bob.get()})
            EXPECT_TRUE(member->waitFor<csp::TextMessageCreatedEvent>());
        EXPECT_EQ(queryId(QStringLiteral("SELECT COUNT(*) FROM text_message WHERE text = '%1'")
                              .arg(QString::fromLatin1(failure.text))
                              .toLatin1()
                              .constData()),
                  0);
    }
    EXPECT_EQ(queryId("SELECT COUNT(*) FROM text_message WHERE text = 'fine'"), 2);
    expectServed(*good, generalId);
}

} // namespace
