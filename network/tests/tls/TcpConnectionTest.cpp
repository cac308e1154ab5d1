/*
 * Tests a single TLS connection from the socket up to decoded messages, in both directions. A
 * Probe owns the connection under test and counts or stores what its signals report, while a local
 * TLS peer sends exact bytes and records the frames it receives. Tests hook up the probe first,
 * then start the connection, wait until both ends are encrypted, and only then exchange data. The
 * failure cases cover broken framing, rejected certificates, refused ports, failed writes and
 * proxy credentials, and they check which signals fire and that nothing is sent afterwards.
 */
#include "impl/TcpConnection.h"

#include "core/NetworkMessage.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "serialization/DataFrame.h"

#include "../fixtures/QStringPrinter.h"
#include "../fixtures/TrustedTestCa.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/Socks5Proxy.h"
#include "testkit/TlsPeer.h"

#include <QSslSocket>
#include <QTcpServer>

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;
using network_impl::TcpConnection;
using testkit::TestCertificates;
using testkit::TlsPeer;

namespace {

// A connection on the test thread with everything it reports collected.
struct Probe
{
    // The signals are attached before a test calls start(), so no early report is lost. The
    // lambdas capture this, so a Probe has to stay at the address where it was constructed and
    // must not be moved.
    explicit Probe(const HostPort &hostPort, const ProxySettings &proxy = ProxySettings())
        : connection(std::make_unique<TcpConnection>(hostPort, proxy))
    {
        QObject::connect(connection.get(), &TcpConnection::connectedToServer, [this] { ++connected; });
        QObject::connect(connection.get(), &TcpConnection::disconnectedFromServer, [this] { ++disconnected; });
        QObject::connect(connection.get(), &TcpConnection::incomingNetworkMessageCreated,
                         [this](std::shared_ptr<NetworkMessage> message) { messages.emplace_back(std::move(message)); });
        QObject::connect(connection.get(), &TcpConnection::tcpConnectionError,
                         [this](const TcpConnectionError &error) { errors.append(error); });
        QObject::connect(connection.get(), &TcpConnection::tcpBytesSent, [this](long long n) { bytesSent += n; });
        QObject::connect(connection.get(), &TcpConnection::tcpBytesReceived,
                         [this](long long n) { bytesReceived += n; });
    }

    std::unique_ptr<TcpConnection> connection;
    int connected = 0;
    int disconnected = 0;
    std::vector<std::shared_ptr<NetworkMessage>> messages;
    QList<TcpConnectionError> errors;
    long long bytesSent = 0;
    long long bytesReceived = 0;
};

// Builds the bare payload without framing, as sendToServer() and sendFrame() take it. The tests
// vary only the request id, which serves as the marker for telling messages apart.
QByteArray envelope(int requestId)
{
    return ClearChatHistoryRequest(requestId, 42, 100).toByteArray(false);
}

QByteArray frame(const QByteArray &payload)
{
    // Adds the framing by hand for sendRaw(), which lets a test cut, damage or join frames at byte
    // level.
    return DataFrame(payload).toByteArray();
}

} // namespace

class TcpConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        network_test::trustTestCa();
        if (HasFatalFailure())
            return;
        m_peer = std::make_unique<TlsPeer>(TestCertificates::instance().localhost());
        m_peer->setScripted(false);
        ASSERT_TRUE(m_peer->listen());
    }

    // Connected, with the TLS handshake done on both sides.
    void connectProbe(Probe &probe)
    {
        // Both ends have to be ready, since the client may finish its handshake before the peer
        // does. The peer counts over its whole lifetime, so this helper suits only the first
        // encrypted connection of a test. A failed wait returns from the helper alone.
        probe.connection->start();
        ASSERT_TRUE(testkit::waitUntil([&] { return probe.connected == 1 && m_peer->encryptedCount() == 1; }));
    }

    std::unique_ptr<TlsPeer> m_peer;
};

TEST_F(TcpConnectionTest, FramesBothWaysAndByteCounts)
{
    // A subdomain of localhost is tried along with the plain name and the address, and each gets a
    // new peer so that the counts start at zero.
    for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"),
                               QStringLiteral("client.localhost")}) {
        SCOPED_TRACE(host.toStdString());
        TlsPeer peer(TestCertificates::instance().localhost());
        peer.setScripted(false);
        ASSERT_TRUE(peer.listen());
        Probe probe(peer.hostPort(host));
        probe.connection->start();
        ASSERT_TRUE(testkit::waitUntil([&] { return probe.connected == 1 && peer.encryptedCount() == 1; }));

        const QByteArray out = envelope(7);
        probe.connection->sendToServer(out);
        ASSERT_TRUE(testkit::waitUntil([&] { return peer.lastConnection()->messages().size() == 1; }));
        EXPECT_EQ(peer.lastConnection()->messages().front()->toByteArray(false), out);
        // Byte counts cover the framed size: every payload here grows by 16 bytes of framing, in
        // both directions.
        EXPECT_EQ(probe.bytesSent, out.size() + 16);

        const QByteArray in = envelope(8);
        peer.lastConnection()->sendFrame(in);
        ASSERT_TRUE(testkit::waitUntil([&] { return probe.messages.size() == 1; }));
        EXPECT_EQ(probe.messages.front()->toByteArray(false), in);
        EXPECT_EQ(probe.bytesReceived, in.size() + 16);
        EXPECT_TRUE(probe.errors.isEmpty());
    }
}

TEST_F(TcpConnectionTest, SplitDeliveriesAndPayloadsThatAreNoEnvelope)
{
    Probe probe(m_peer->hostPort());
    connectProbe(probe);
    testkit::TlsPeerConnection *peer = m_peer->lastConnection();

    // Two and a half frames, then the rest of the third.
    const QByteArray third = frame(envelope(3));
    peer->sendRaw(frame(envelope(1)) + frame(envelope(2)) + third.left(third.size() / 2));
    ASSERT_TRUE(testkit::waitUntil([&] { return probe.messages.size() == 2; }));
    // The extra wait gives a wrongly accepted half frame time to show up; two messages alone would
    // not prove that the third is still being held back.
    testkit::processEventsFor(50);
    EXPECT_EQ(probe.messages.size(), 2u);
    peer->sendRaw(third.mid(third.size() / 2));
    ASSERT_TRUE(testkit::waitUntil([&] { return probe.messages.size() == 3; }));

    // A well-framed payload that is no envelope is skipped; the stream goes on.
    {
        testkit::LogCapture log;
        // The frame around the three bytes is intact, so the reader knows where the next frame
        // starts and can drop just this payload. A damaged frame gives no such certainty and ends
        // the connection, as the next test shows.
        peer->sendRaw(frame(QByteArray("\xff\xff\x01", 3)) + frame(envelope(6)));
        ASSERT_TRUE(testkit::waitUntil([&] { return probe.messages.size() == 4; }));
        EXPECT_TRUE(log.contains(QStringLiteral("Cannot create NetworkMessage from QByteArray")));
    }
    // Index 3 is the fourth message: ids 1, 2 and 3 came before, and the undecodable payload left
    // no entry.
    EXPECT_EQ(static_cast<ClearChatHistoryRequest *>(probe.messages[3].get())->requestId(), 6);
    EXPECT_EQ(probe.disconnected, 0);
}

TEST_F(TcpConnectionTest, AFramingErrorEndsTheConnectionBeforeAnythingBehindIt)
{
    QByteArray badChecksum = frame(envelope(4));
    // XOR with a non-zero value changes the byte whatever it held, so the frame is certain to
    // differ from the one that was built.
    badChecksum[12] = char(badChecksum[12] ^ 0x5a);
    // A declared size over the limit whose "body" holds a well-formed frame.
    QByteArray oversized = QByteArray(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
    oversized += QByteArray::fromHex("01008000") + QByteArray(4, '\0');
    QByteArray negative = QByteArray(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
    // Four 0xff bytes read as a signed 32-bit number are -1 in either byte order. A check against
    // the upper limit alone would let that through.
    negative += QByteArray::fromHex("ffffffff") + QByteArray(4, '\0');
    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *logLine;
    };
    const Case cases[] = {
        {"wrong checksum", badChecksum, "Wrong checksum"},
        {"size over the limit", oversized, "Invalid dataLength"},
        {"negative size", negative, "Invalid dataLength"},
        {"bytes before a signature", QByteArray("xyz"), "Data frame signature expected"},
        {"no signature at all", QByteArray(100000, 'x'), "Data frame signature expected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one peer whose count keeps growing, so each waits for one more than it
        // found at its start.
        const int encryptedBefore = m_peer->encryptedCount();
        Probe probe(m_peer->hostPort());
        probe.connection->start();
        ASSERT_TRUE(testkit::waitUntil(
            [&] { return probe.connected == 1 && m_peer->encryptedCount() == encryptedBefore + 1; }));
        testkit::TlsPeerConnection *peer = m_peer->lastConnection();
        // Created anew for each case, so a log line from an earlier case cannot satisfy this one.
        testkit::LogCapture log;
        // The faulty bytes sit between two good frames in a single write. Only id 1 may arrive:
        // after the fault the reader must not search ahead for the next signature and deliver id
        // 2.
        peer->sendRaw(frame(envelope(1)) + c.bytes + frame(envelope(2)));
        ASSERT_TRUE(testkit::waitUntil([&] { return probe.disconnected == 1; }));
        // The frame before the fault arrived; nothing behind it did.
        testkit::processEventsFor(50);
        ASSERT_EQ(probe.messages.size(), 1u);
        EXPECT_EQ(static_cast<ClearChatHistoryRequest *>(probe.messages[0].get())->requestId(), 1);
        ASSERT_EQ(probe.errors.size(), 1);
        EXPECT_EQ(probe.errors.first().errorName(), QString::fromLatin1(TcpConnection::BrokenStreamErrorName));
        EXPECT_TRUE(log.containsSubstring(QString::fromLatin1(c.logLine)));
        // The unread rest has to be discarded too, or the bytes behind the fault could still be
        // parsed later.
        EXPECT_TRUE(probe.connection->receiveBuffer().isEmpty());
        // Waiting for the peer to see the close shows that the connection was really shut down,
        // not merely reported as disconnected.
        ASSERT_TRUE(testkit::waitUntil([&] { return peer->isClosed(); }));
        // Nothing goes out on a connection given up.
        probe.connection->sendToServer(envelope(3));
        testkit::processEventsFor(50);
        EXPECT_EQ(peer->frameCount(), 0);
        EXPECT_EQ(probe.disconnected, 1);
    }
}

TEST_F(TcpConnectionTest, AWriteThatFailsReportsTheDisconnectionAtOnce)
{
    Probe probe(m_peer->hostPort());
    connectProbe(probe);
    // Reaches the socket through the Qt object tree, which relies on it being a descendant of the
    // connection.
    auto *socket = probe.connection->findChild<QSslSocket *>();
    ASSERT_NE(socket, nullptr);
    // The socket can no longer send: the next write fails in the kernel.
    ASSERT_EQ(::shutdown(int(socket->socketDescriptor()), SHUT_WR), 0);
    probe.connection->sendToServer(envelope(1));
    ASSERT_TRUE(testkit::waitUntil([&] { return probe.disconnected == 1; }));
    // A failed write and the closing of the socket could each report the disconnection; the
    // additional wait catches a second signal.
    testkit::processEventsFor(50);
    EXPECT_EQ(probe.disconnected, 1);
}

TEST_F(TcpConnectionTest, LargestFrameArrivesWhole)
{
    Probe probe(m_peer->hostPort());
    connectProbe(probe);
    // An envelope just under the largest payload.
    const QByteArray big =
        AppendAttachmentChunkRequest(1, 5, 0, QByteArray(TcpConnection::MaxDataLength - 64, 'c')).toByteArray(false);
    // The 64 bytes left free above are room for the envelope's other fields. This checks that they
    // suffice, because a payload over the limit would be refused as a framing error and the test
    // would fail for the wrong reason.
    ASSERT_LE(big.size(), TcpConnection::MaxDataLength);
    m_peer->lastConnection()->sendFrame(big);
    // The longer time limit allows for the size of the transfer; the other waits use the default.
    ASSERT_TRUE(testkit::waitUntil([&] { return !probe.messages.empty(); }, 60000));
    EXPECT_EQ(probe.messages.front()->toByteArray(false).size(), big.size());
    EXPECT_EQ(probe.disconnected, 0);
}

TEST_F(TcpConnectionTest, UntrustedOrMismatchedCertificateFailsTheHandshake)
{
    struct Case
    {
        const char *what;
        TestCertificates::Identity identity;
        const char *host;
    };
    const Case cases[] = {
        {"untrusted", TestCertificates::instance().untrusted(), "localhost"},
        {"mismatched", TestCertificates::instance().mismatched(), "127.0.0.1"},
        {"ip not in the certificate", TestCertificates::instance().mismatched(), "localhost"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TlsPeer peer(c.identity);
        peer.setScripted(false);
        ASSERT_TRUE(peer.listen());
        Probe probe(peer.hostPort(QString::fromLatin1(c.host)));
        testkit::LogCapture log;
        probe.connection->start();
        ASSERT_TRUE(testkit::waitUntil([&] { return !probe.errors.isEmpty(); }));
        EXPECT_EQ(probe.errors.first().errorName(), QStringLiteral("SslHandshakeFailed"));
        EXPECT_EQ(probe.errors.first().errorDescription(),
                  QStringLiteral("The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)"));
        // The error names the host and port the connection was created with, so a report can be
        // traced to the configured server.
        EXPECT_EQ(probe.errors.first().hostPort(), peer.hostPort(QString::fromLatin1(c.host)));
        probe.connection->sendToServer(envelope(1));
        testkit::processEventsFor(50);
        EXPECT_EQ(peer.encryptedCount(), 0);
        // The TCP connection itself was accepted, so the peer does have a connection object; what
        // must be missing is the encryption and with it any frame.
        ASSERT_NE(peer.lastConnection(), nullptr);
        EXPECT_EQ(peer.lastConnection()->frameCount(), 0);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("SslHandshakeFailed")));
    }
}

TEST_F(TcpConnectionTest, RefusedConnection)
{
    QTcpServer closed;
    // Port 0 yields a free port, and closing the listener before the probe starts makes the system
    // refuse the connection.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    Probe probe(HostPort(QStringLiteral("127.0.0.1"), port));
    probe.connection->start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !probe.errors.isEmpty(); }));
    EXPECT_EQ(probe.errors.first().errorName(), QStringLiteral("ConnectionRefused"));
    EXPECT_FALSE(probe.errors.first().errorString().isEmpty());
    EXPECT_EQ(probe.connected, 0);
}

TEST(TcpConnectionHostTest, LocalhostSubdomainsConnectAsLocalhost)
{
    // The suffix match needs the dot and is case-sensitive: any depth of subdomain maps to
    // localhost, while notlocalhost and client.LOCALHOST stay as they are.
    EXPECT_EQ(TcpConnection::connectHostName(QStringLiteral("client.localhost")), QStringLiteral("localhost"));
    EXPECT_EQ(TcpConnection::connectHostName(QStringLiteral("a.b.localhost")), QStringLiteral("localhost"));
    EXPECT_EQ(TcpConnection::connectHostName(QStringLiteral("client.LOCALHOST")), QStringLiteral("client.LOCALHOST"));
    EXPECT_EQ(TcpConnection::connectHostName(QStringLiteral("notlocalhost")), QStringLiteral("notlocalhost"));
    EXPECT_EQ(TcpConnection::connectHostName(QStringLiteral("chat.example.org")), QStringLiteral("chat.example.org"));
}

TEST_F(TcpConnectionTest, StartRulesAndWritesBeforeTheConnection)
{
    testkit::LogCapture log;
    // A host of blanks only gives start() nothing to connect to, so no socket is created. Sending
    // must then log a line and return instead of using a null pointer.
    Probe invalid(HostPort(QStringLiteral("  "), 7777));
    invalid.connection->start();
    invalid.connection->sendToServer(envelope(1));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("m_socket is nullptr; Host: ")));

    Probe probe(m_peer->hostPort());
    probe.connection->start();
    // The event loop has not run since start(), so the connection cannot be up yet. The write is
    // dropped with a log line, not queued for later.
    probe.connection->sendToServer(envelope(1));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("m_socket is not connected; Host: ")));
    // A second start is ignored; the accepted count of 1 below confirms that no second connection
    // was opened.
    probe.connection->start();
    EXPECT_TRUE(log.contains(QStringLiteral("Already started")));
    ASSERT_TRUE(testkit::waitUntil([&] { return probe.connected == 1 && m_peer->encryptedCount() == 1; }));
    EXPECT_EQ(m_peer->acceptedCount(), 1);
    testkit::processEventsFor(50);
    // Proves the early write was really lost: even after the connection is encrypted, nothing
    // arrives at the peer.
    EXPECT_EQ(m_peer->lastConnection()->frameCount(), 0);
}

TEST_F(TcpConnectionTest, PeerCloseIsReported)
{
    Probe probe(m_peer->hostPort());
    connectProbe(probe);
    m_peer->lastConnection()->close();
    ASSERT_TRUE(testkit::waitUntil([&] { return probe.disconnected == 1; }));
}

TEST_F(TcpConnectionTest, ThroughSocks5Proxy)
{
    testkit::Socks5Proxy proxy;
    proxy.requireCredentials(QStringLiteral("proxy-user"), QStringLiteral("proxy-pass"));
    ASSERT_TRUE(proxy.listen());

    Probe probe(m_peer->hostPort(QStringLiteral("localhost")),
                ProxySettings(QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("proxy-user"),
                              QStringLiteral("proxy-pass")));
    // Capturing starts before the connection does, so a password logged at any stage of the proxy
    // negotiation would be found below.
    testkit::LogCapture log;
    connectProbe(probe);
    probe.connection->sendToServer(envelope(11));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->lastConnection()->messages().size() == 1; }));
    m_peer->lastConnection()->sendFrame(envelope(12));
    ASSERT_TRUE(testkit::waitUntil([&] { return probe.messages.size() == 1; }));
    EXPECT_EQ(proxy.authenticatedCount(), 1);
    ASSERT_EQ(proxy.connectTargets().size(), 1);
    // The proxy is given the host name and not a resolved address, which leaves name lookup to the
    // proxy.
    EXPECT_EQ(proxy.connectTargets().first(), QStringLiteral("localhost:") + QString::number(m_peer->port()));
    EXPECT_FALSE(log.anyContains(QStringLiteral("proxy-pass")));

    // The same proxy with a wrong password: the failure has to surface as a proxy error, so it can
    // be told from an error of the server behind it.
    Probe refused(m_peer->hostPort(QStringLiteral("localhost")),
                  ProxySettings(QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("proxy-user"),
                                QStringLiteral("wrong")));
    refused.connection->start();
    ASSERT_TRUE(testkit::waitUntil([&] { return !refused.errors.isEmpty(); }));
    EXPECT_TRUE(refused.errors.first().errorName().startsWith(QStringLiteral("Proxy")))
        << refused.errors.first().errorName().toStdString();
    EXPECT_EQ(refused.connected, 0);
}
