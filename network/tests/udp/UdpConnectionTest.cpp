/*
 * Checks a UdpConnection against a test peer on a local port, from the first ping to failed writes
 * and socket errors. open() supplies the host, session id and key; the connection's signals are
 * gathered in lists, and the tests compare these with what the peer recorded. The effect of a send
 * is checked straight after the call, whereas anything that crosses the network needs waitUntil()
 * to turn the event loop. LogCapture shows which refusals are logged and which stay silent.
 */
#include "udp/impl/UdpConnection.h"

#include "UdpTestPeer.h"
#include "UdpCryptKeyChangedEvent.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <gtest/gtest.h>

#include <QTcpServer>

namespace {

using namespace udp_test;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using network_impl::UdpConnection;

// The connection runs on the test thread here, so that every call is synchronous and
// datagrams pile up until the test lets the event loop turn.
class UdpConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.isListening());
        QObject::connect(&connection, &UdpConnection::bytesWritten, [this](qint64 n) { written.append(n); });
        QObject::connect(&connection, &UdpConnection::bytesRead, [this](qint64 n) { read.append(n); });
        QObject::connect(&connection, &UdpConnection::incomingNetworkMessage,
                         [this](std::shared_ptr<NetworkMessage> m) { messages.append(m); });
        QObject::connect(&connection, &UdpConnection::errorOccured, [this] { ++errors; });
    }

    HostPort peerHostPort() const { return HostPort(QStringLiteral("127.0.0.1"), peer.port()); }

    // The key is set last: a datagram needs both session id and key, so nothing can be sealed
    // before the third call. Calling open() again puts a good key back.
    void open()
    {
        connection.connectToHost(peerHostPort(), ProxySettings());
        connection.setUserSessionId(sessionId);
        connection.setCryptKey(testKey);
    }

    // Counts all datagrams since the peer was created, the opening ping included, so a test that
    // sends two frames waits for three.
    bool waitForPeer(int datagramCount)
    {
        return testkit::waitUntil([&] { return peer.received().size() >= datagramCount; });
    }

    UdpTestPeer peer{testKey, sessionId};
    UdpConnection connection;
    QList<qint64> written;
    QList<qint64> read;
    QList<std::shared_ptr<NetworkMessage>> messages;
    int errors = 0;
};

TEST_F(UdpConnectionTest, OpeningSendsAPingAtOnceAndTheServerFormAnswerArrives)
{
    open();
    EXPECT_TRUE(connection.isConnected());
    ASSERT_TRUE(testkit::waitUntil([&] { return !messages.isEmpty(); }));

    ASSERT_EQ(peer.received().size(), 1);
    const UdpTestPeer::Received &ping = peer.received().first();
    EXPECT_EQ(ping.layoutError, QString());
    ASSERT_NE(ping.message, nullptr);
    ASSERT_EQ(ping.message->type(), NetworkMessageType::UdpPingRequest);
    EXPECT_EQ(written, QList<qint64>{ping.datagram.size()});

    const auto *response = dynamic_cast<const client_server_protocol::UdpPingResponse *>(messages.first().get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->requestId(),
              static_cast<const client_server_protocol::UdpPingRequest &>(*ping.message).requestId());
    ASSERT_EQ(read.size(), 1);
    // The server form has no outer head: sealing adds 16 bytes and the two element headers 5 bytes
    // each, on top of session id and message.
    EXPECT_EQ(read.first(), 16 + 10 + sessionId.size() + response->toByteArray(false).size());
    EXPECT_EQ(errors, 0);
}

TEST_F(UdpConnectionTest, AudioFramesLeaveAsClientDatagramsOfTheirOwnType)
{
    open();
    // 65535 and 4294967295 are the largest unsigned 16-bit and 32-bit values, so a field narrowed
    // on the way would differ in toArgs().
    const client_server_protocol::TransmitOpusFrameCommand opus(
        -1, OmbrixAudioFrame(QByteArray(160, char(0x78)), 65535, 4294967295u));
    const client_server_protocol::TransmitAudioFrameCommand old(
        OldOmbrixAudioFrame(QByteArray(80, 'a'), 12, 1700000000000));
    connection.sendTransmitOpusFrameCommand(opus);
    connection.sendTransmitAudioFrameCommand(old);
    ASSERT_TRUE(waitForPeer(3));

    for (const UdpTestPeer::Received &r : peer.received())
        EXPECT_EQ(r.layoutError, QString());
    ASSERT_EQ(peer.messageCount(NetworkMessageType::TransmitOpusFrameCommand), 1);
    ASSERT_EQ(peer.messageCount(NetworkMessageType::TransmitAudioFrameCommand), 1);
    for (const UdpTestPeer::Received &r : peer.received()) {
        if (r.message->type() == NetworkMessageType::TransmitOpusFrameCommand) {
            EXPECT_EQ(r.message->toArgs(), opus.toArgs());
            // 84 is 26 bytes of clear head, 16 added by sealing and 10 of element headers, which
            // leaves 32 for the session id.
            EXPECT_EQ(r.datagram.size(), 84 + opus.toByteArray(false).size());
        } else if (r.message->type() == NetworkMessageType::TransmitAudioFrameCommand) {
            EXPECT_EQ(r.message->toArgs(), old.toArgs());
        }
    }
}

TEST_F(UdpConnectionTest, DroppedDatagramsAreCountedAndDoNotStopTheReadPass)
{
    // Without this a ping answer would add an entry to read and messages and upset the counts
    // below.
    peer.setAnswersPings(false);
    open();
    // The peer learns where to send from the client's datagrams, so one has to arrive before
    // sendToClient() is used.
    ASSERT_TRUE(waitForPeer(1));

    const client_server_protocol::OpusFrameEvent opus(7, 1, OmbrixAudioFrame(QByteArray("voice"), 1, 960));
    const client_server_protocol::UdpPingResponse pong(5, {});
    QByteArray otherSession = sessionId;
    // The length stays the same, so only a comparison of the contents can turn this session id
    // away.
    otherSession[0] = 'S';
    // Only the sixth and the last entry may come through. Before them stand a wrong key, a foreign
    // session id, two message types that are not passed on, and ten bytes, fewer than sealing
    // alone adds; between them is a properly sealed entry whose two bytes yield no message.
    const QList<QByteArray> burst = {
        peer.sealed(byteArrayList({sessionId, opus.toByteArray(false)}), otherKey),
        peer.sealed(byteArrayList({otherSession, opus.toByteArray(false)}), testKey),
        peer.serverDatagram(client_server_protocol::UdpCryptKeyChangedEvent(QByteArray(32, 'k'))),
        peer.serverDatagram(client_server_protocol::UdpPingRequest(5)),
        QByteArray("0123456789"),
        peer.serverDatagram(opus),
        peer.sealed(byteArrayList({sessionId, QByteArray("\x7e\x01", 2)}), testKey),
        peer.serverDatagram(pong),
    };
    testkit::LogCapture log;
    for (const QByteArray &datagram : burst)
        peer.sendToClient(datagram);
    // Dropped datagrams count as read too, so eight sizes are expected for two messages; the good
    // ones behind bad ones show that reading went on.
    ASSERT_TRUE(testkit::waitUntil([&] { return read.size() == burst.size(); }));

    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0]->toArgs(), opus.toArgs());
    EXPECT_EQ(messages[1]->toArgs(), pong.toArgs());
    QList<qint64> sizes;
    for (const QByteArray &datagram : burst)
        sizes.append(datagram.size());
    EXPECT_EQ(read, sizes);
    for (const QString &line : log.messages())
        EXPECT_FALSE(line.contains(QString::fromLatin1(sessionId))) << line.toStdString();
}

TEST_F(UdpConnectionTest, NothingLeavesOrArrivesWithoutSessionIdOrKey)
{
    testkit::LogCapture log;
    connection.sendNetworkMessage(client_server_protocol::UdpPingRequest(1));
    EXPECT_TRUE(log.messages().isEmpty()); // no socket: silently nothing

    connection.connectToHost(peerHostPort(), ProxySettings());
    // Session id and key are both missing here, yet only the session id is reported: it is looked
    // at first and the send ends there.
    connection.sendNetworkMessage(client_server_protocol::UdpPingRequest(2));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("m_userSessionId is empty")});
    log.clear();
    connection.setUserSessionId(sessionId);
    connection.sendNetworkMessage(client_server_protocol::UdpPingRequest(3));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("m_cryptKey is empty")});
    EXPECT_TRUE(written.isEmpty());

    // Once the key is known traffic flows; cleared again, answers are counted and dropped.
    connection.setCryptKey(testKey);
    // Still in time after the key: the peer runs on this thread and can answer only when the event
    // loop turns.
    peer.setAnswersPings(false);
    connection.sendNetworkMessage(client_server_protocol::UdpPingRequest(4));
    ASSERT_TRUE(waitForPeer(1));
    connection.setCryptKey(QByteArray());
    log.clear();
    const QByteArray answer = peer.serverDatagram(client_server_protocol::UdpPingResponse(4, {}));
    peer.sendToClient(answer);
    peer.sendToClient(answer);
    ASSERT_TRUE(testkit::waitUntil([&] { return read.size() == 2; }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("m_cryptKey is empty")));
}

TEST_F(UdpConnectionTest, AKeyOfAnotherLengthIsRefusedAndSealsNothing)
{
    // 16 is a valid AES key length by itself, while 31 and 33 lie one byte either side of 32; all
    // three must be refused.
    for (int length : {16, 31, 33}) {
        SCOPED_TRACE(length);
        // Every round starts from a good key, so the empty key reported below shows that a refused
        // key also clears the one stored before.
        open();
        testkit::LogCapture log;
        connection.setCryptKey(QByteArray(length, 'k'));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Invalid crypt key size.")});
        const qsizetype before = written.size();
        connection.sendNetworkMessage(client_server_protocol::UdpPingRequest(1));
        EXPECT_EQ(written.size(), before);
        EXPECT_TRUE(log.contains(QStringLiteral("m_cryptKey is empty")));
    }
}

TEST_F(UdpConnectionTest, ReconnectingPingsAtOnceWithTheStoredSessionAndKey)
{
    open();
    ASSERT_TRUE(waitForPeer(1));
    // The answer to the first ping must be in before the socket closes.
    ASSERT_TRUE(testkit::waitUntil([&] { return messages.size() == 1; }));
    connection.disconnectFromHost();
    EXPECT_FALSE(connection.isConnected());
    {
        testkit::LogCapture log;
        connection.sendNetworkMessage(client_server_protocol::UdpPingRequest(9));
        EXPECT_FALSE(connection.send(QByteArray("raw")));
        EXPECT_TRUE(log.messages().isEmpty());
    }
    const qsizetype writtenBefore = written.size();
    EXPECT_EQ(writtenBefore, 1);

    // Only the host is given again. The peer checks the datagram with its own session id and key,
    // so an empty layoutError proves that both were kept across the disconnect.
    connection.connectToHost(peerHostPort(), ProxySettings());
    ASSERT_TRUE(waitForPeer(2));
    EXPECT_EQ(peer.received()[1].layoutError, QString());
    EXPECT_EQ(peer.messageCount(NetworkMessageType::UdpPingRequest), 2);
    EXPECT_TRUE(testkit::waitUntil([&] { return messages.size() == 2; }));
}

TEST_F(UdpConnectionTest, AHostThatCannotBeOpenedIsReportedOnce)
{
    testkit::LogCapture log;
    connection.connectToHost(HostPort(QStringLiteral("host name with spaces.invalid"), 9), ProxySettings());
    EXPECT_FALSE(connection.isConnected());
    // The error is emitted within the call; the 50 ms of event processing below would bring out a
    // second, queued one.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to connect to host: ")));
    testkit::processEventsFor(50);
    EXPECT_EQ(errors, 1);
}

TEST_F(UdpConnectionTest, AProxyIsUsedWhenSet)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        // Once probe goes out of scope nothing listens on its port, which gives a proxy address
        // that refuses.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    testkit::LogCapture log;
    // The peer itself is reachable; only the proxy in front of it is not.
    connection.connectToHost(peerHostPort(), ProxySettings(QStringLiteral("127.0.0.1"), closedPort,
                                                           QStringLiteral("proxy-user"),
                                                           QStringLiteral("proxy-secret")));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(log.anyContains(QStringLiteral("proxy-secret")));
    testkit::processEventsFor(50);
    EXPECT_TRUE(peer.received().isEmpty());
}

TEST_F(UdpConnectionTest, AFailedWriteIsNotCounted)
{
    open();
    ASSERT_TRUE(waitForPeer(1));
    const qsizetype writtenBefore = written.size();
    // More than one datagram can carry.
    connection.sendTransmitOpusFrameCommand(
        client_server_protocol::TransmitOpusFrameCommand(-1, OmbrixAudioFrame(QByteArray(70000, 'x'), 1, 1)));
    // 70000 bytes of payload exceed the 65535 that the length field of a UDP datagram can express,
    // so the write fails within the call and bytesWritten is not emitted.
    EXPECT_EQ(written.size(), writtenBefore);
    EXPECT_TRUE(connection.isConnected());
}

TEST_F(UdpConnectionTest, SocketErrorsAreLoggedAndReported)
{
    open();
    auto *socket = connection.findChild<QUdpSocket *>();
    ASSERT_NE(socket, nullptr);
    testkit::LogCapture log;
    // Linux hands UDP errors such as a refusal to the socket only in rare cases; the
    // socket's own signal stands in for them.
    emit socket->errorOccurred(QAbstractSocket::NetworkError);
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith(QStringLiteral("UDP socket error: NetworkError \"")))
        << log.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(connection.isConnected());

    // A replaced socket no longer reports to the connection.
    connection.disconnectFromHost();
    // No event loop turn lies between the disconnect and this emit, so a deletion left to the loop
    // has not yet taken the socket away.
    emit socket->errorOccurred(QAbstractSocket::NetworkError);
    EXPECT_EQ(errors, 1);
}

} // namespace
