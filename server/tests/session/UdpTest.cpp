/*
 * Sends raw UDP datagrams to the server and checks which of them are answered. A client first logs
 * in over TCP to get a session id and a key; ping() seals a request with them, sendDatagram()
 * sends it from a local socket, and receive() fetches the answer, which is then opened with the
 * same key and id. The session lasts only as long as its TCP connection.
 */
#include "core/Request.h"
#include "crypto/AesCrypt.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "udp/UdpDatagram.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ServerFixture;

namespace {

class UdpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning());
        // Port 0 lets the system choose a free port, so the socket does not collide with others on
        // the machine.
        ASSERT_TRUE(socket.bind(QHostAddress::LocalHost, 0));
    }

    void sendDatagram(const QByteArray &bytes)
    {
        socket.writeDatagram(bytes, QHostAddress::LocalHost, server.port());
    }

    // The key is passed separately from the client, so that a test can seal with a wrong key or
    // use one it kept from before a logout.
    QByteArray ping(const testkit::ProtocolClient &client, int requestId, const QByteArray &key)
    {
        return UdpDatagram::writeClientDatagram(crypt, key, client.userSessionId(), csp::UdpPingRequest(requestId));
    }

    // The next datagram within the time, or empty bytes.
    QByteArray receive(int timeoutMs = testkit::ProtocolClient::DefaultTimeoutMs)
    {
        if (!testkit::waitUntil([&] { return socket.hasPendingDatagrams(); }, timeoutMs))
            return QByteArray();
        return socket.receiveDatagram().data();
    }

    ServerFixture server;
    QUdpSocket socket;
    AesCrypt crypt;
};

TEST_F(UdpTest, PingOnTheTcpPortIsAnsweredSealedForTheSession)
{
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    const int requestId = csp::Request::nextRequestId();
    sendDatagram(ping(*client, requestId, client->udpCryptKey()));
    const QByteArray answer = receive();
    ASSERT_FALSE(answer.isEmpty());

    // The server form: the sealed block alone, opened with the session's key.
    const auto message = UdpDatagram::readServerDatagram(crypt, answer, client->udpCryptKey(), client->userSessionId());
    ASSERT_TRUE(message);
    ASSERT_EQ(message->type(), csp::NetworkMessageType::UdpPingResponse);
    EXPECT_EQ(static_cast<const csp::UdpPingResponse &>(*message).requestId(), requestId);
    // Another session's key does not open it.
    auto other = server.loggedInClient(QStringLiteral("bob"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(UdpDatagram::readServerDatagram(crypt, answer, other->udpCryptKey(), other->userSessionId()));
}

TEST_F(UdpTest, DatagramsThatDoNotBelongToASessionAreDropped)
{
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    const QByteArray wrongKey(32, 'w');
    // The key is right, but the session id was not given out by any login, so the server has no
    // session to match it with.
    const QByteArray sealedForNobody =
        UdpDatagram::writeClientDatagram(crypt, client->udpCryptKey(), QByteArray(32, 'n'), csp::UdpPingRequest(1));
    QByteArray wrongHash = ping(*client, 1, client->udpCryptKey());
    // Flips a single bit and leaves the length and all other bytes as they were. Even that must be
    // enough to have the datagram dropped.
    wrongHash[6] = char(wrongHash[6] ^ 0x01);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("ping"),
        QByteArray(100, '\x18'),
        ping(*client, 1, wrongKey),
        sealedForNobody,
        wrongHash,
        ping(*client, 1, client->udpCryptKey()).left(40),
    };
    for (const QByteArray &datagram : cases)
        sendDatagram(datagram);
    // A good one after them is the only one answered.
    const int requestId = csp::Request::nextRequestId();
    sendDatagram(ping(*client, requestId, client->udpCryptKey()));
    const QByteArray answer = receive();
    const auto message = UdpDatagram::readServerDatagram(crypt, answer, client->udpCryptKey(), client->userSessionId());
    ASSERT_TRUE(message);
    EXPECT_EQ(static_cast<const csp::UdpPingResponse &>(*message).requestId(), requestId);
    // The bad datagrams went out before the good one, so a late answer to any of them would turn
    // up within these 200 ms.
    EXPECT_TRUE(receive(200).isEmpty());
    // The TCP side is undisturbed.
    EXPECT_TRUE(client->isConnected());
}

TEST_F(UdpTest, SessionEndsWithItsConnection)
{
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    // Kept while the session still exists. The datagram sent after the logout is then correct in
    // every respect except that its session has ended.
    const QByteArray key = client->udpCryptKey();
    client->send(csp::LogoutRequest(csp::Request::nextRequestId()));
    ASSERT_TRUE(client->waitForDisconnected());
    // The server must have let go of the connection before the ping is sent, or it could still
    // find the session and answer.
    ASSERT_TRUE(testkit::waitUntil([&] { return server.connectionCount() == 0; }));
    sendDatagram(ping(*client, 5, key));
    EXPECT_TRUE(receive(300).isEmpty());
}

} // namespace
