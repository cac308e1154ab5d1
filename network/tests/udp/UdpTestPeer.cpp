/*
 * Plays the server side of the UDP protocol on a local socket. Each datagram that arrives is
 * checked against the client layout, decrypted, decoded and stored with any layout error; a ping
 * request is answered unless answers are turned off. Tests read the stored datagrams and send
 * their own through serverDatagram(), or through sealed() when content or key should be wrong. The
 * address to send to is taken from the latest datagram received, so the client has to speak first.
 */
#include "UdpTestPeer.h"

#include "core/ResponseError.h"
#include "diagnostics/ping/UdpPingRequest.h"

namespace udp_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

UdpTestPeer::UdpTestPeer(const QByteArray &key, const QByteArray &sessionId)
    : m_key(key)
    , m_sessionId(sessionId)
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpTestPeer::onReadyRead);
}

// Datagrams that could not be decoded have no message and are left out.
int UdpTestPeer::messageCount(NetworkMessageType type) const
{
    int count = 0;
    for (const Received &r : m_received)
        count += r.message && r.message->type() == type;
    return count;
}

QByteArray UdpTestPeer::sealed(const QByteArray &plaintext, const QByteArray &key) const
{
    return m_crypt.encrypt(plaintext, key);
}

QByteArray UdpTestPeer::serverDatagram(const NetworkMessage &message) const
{
    return sealed(byteArrayList({m_sessionId, message.toByteArray(false)}), m_key);
}

void UdpTestPeer::sendToClient(const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, m_clientAddress, m_clientPort);
}

// Returns the first deviation as text, or an empty string, and fills envelope only on success.
// Each element has a type byte and a 4-byte length: the session hash takes 5 + 16 bytes, then 5
// more lead to the sealed block at 26.
QString UdpTestPeer::checkClientLayout(const QByteArray &d, AesCrypt &crypt, const QByteArray &key,
                                       const QByteArray &sessionId, QByteArray *envelope)
{
    // 26 bytes of head plus the 16 that sealing adds; the check also keeps the fixed offsets below
    // in range.
    if (d.size() < 42)
        return QStringLiteral("shorter than 42 bytes: %1").arg(d.size());
    if (quint8(d[0]) != 24 || le32(d, 1) != 16)
        return QStringLiteral("no 16-byte ByteArray element at 0");
    if (d.mid(5, 16) != sha1Head(sessionId))
        return QStringLiteral("not the session hash at 5");
    if (quint8(d[21]) != 24)
        return QStringLiteral("no ByteArray element at 21");
    const qint32 sealedLength = le32(d, 22);
    // A datagram of 100 bytes must state 74 here, and 58 bytes of plaintext must come out below.
    if (sealedLength != d.size() - 26)
        return QStringLiteral("sealed block length %1 in a datagram of %2").arg(sealedLength).arg(d.size());
    const QByteArray p = crypt.decrypt(d.mid(26), key);
    if (p.size() != sealedLength - 16)
        return QStringLiteral("plaintext of %1 bytes").arg(p.size());
    const int s = int(sessionId.size());
    // The size is tested first, so the reads after it stay inside the plaintext. For a session id
    // of 32 bytes the second header starts at 37 and the envelope at 42.
    if (p.size() < 10 + s || quint8(p[0]) != 24 || le32(p, 1) != s || p.mid(5, s) != sessionId)
        return QStringLiteral("not the session id at the head of the plaintext");
    if (quint8(p[5 + s]) != 24 || le32(p, 6 + s) != p.size() - 10 - s)
        return QStringLiteral("no envelope element filling the rest of the plaintext");
    *envelope = p.mid(10 + s);
    return {};
}

void UdpTestPeer::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        m_clientAddress = datagram.senderAddress();
        m_clientPort = quint16(datagram.senderPort());
        Received received;
        received.datagram = datagram.data();
        QByteArray envelope;
        received.layoutError = checkClientLayout(received.datagram, m_crypt, m_key, m_sessionId, &envelope);
        if (received.layoutError.isEmpty())
            received.message.reset(NetworkMessage::createFromByteArray(envelope));
        const auto *ping = dynamic_cast<const client_server_protocol::UdpPingRequest *>(received.message.get());
        // Stored before the answer is sent, so a test that sees the answer finds the ping already
        // recorded.
        m_received.append(received);
        if (ping && m_answersPings)
            sendToClient(serverDatagram(client_server_protocol::UdpPingResponse(ping->requestId(), {})));
    }
}

} // namespace udp_test
