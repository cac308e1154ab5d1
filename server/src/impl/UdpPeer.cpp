/*
 * Turns incoming datagrams into messages for the server core, and outgoing messages into sealed
 * datagrams. An incoming one passes several steps in turn: its hash must name a session, that
 * session's key must open it, and a ping must be the session's newest. What fails a step is
 * counted in m_dropped and left unanswered.
 */
#include "impl/UdpPeer.h"

#include "core/NetworkMessage.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "udp/UdpDatagram.h"

#include <QNetworkDatagram>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {
// A UDP payload is shorter than this, so receiveDatagram cuts nothing off.
constexpr qint64 MaxDatagramSize = 65536;
} // namespace

UdpPeer::UdpPeer(ServerCore *core) : QObject(core), m_core(core), m_socket(this)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpPeer::readDatagrams);
}

bool UdpPeer::bind(const QHostAddress &address, quint16 port, QString *errorText)
{
    if (m_socket.bind(address, port))
        return true;
    if (errorText)
        *errorText = QStringLiteral("Cannot bind UDP %1:%2: %3").arg(address.toString()).arg(port).arg(m_socket.errorString());
    return false;
}

void UdpPeer::readDatagrams()
{
    // Everything pending is read in this slot: the socket signals again only for
    // datagrams that arrive after it has been read empty.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram(MaxDatagramSize);
        handle(datagram);
    }
}

void UdpPeer::handle(const QNetworkDatagram &datagram)
{
    const QByteArray bytes = datagram.data();
    ClientConnection *connection = m_core->sessionByHash(UdpDatagram::sessionHashOfClientDatagram(bytes));
    if (!connection) {
        ++m_dropped;
        return;
    }
    const std::unique_ptr<csp::NetworkMessage> message =
        UdpDatagram::readClientDatagram(m_crypt, bytes, connection->udpCryptKey(), connection->userSessionId());
    if (!message || message->isNull()) {
        ++m_dropped;
        return;
    }
    // The type has to be known before the static_cast, which does no check of its own.
    if (message->type() == csp::NetworkMessageType::UdpPingRequest) {
        // Only the session's newest ping moves its return address; a replayed or older
        // one, from wherever it comes, is not answered.
        const int requestId = static_cast<const csp::UdpPingRequest &>(*message).requestId();
        if (!connection->acceptUdpPing(requestId, datagram.senderAddress(), quint16(datagram.senderPort()))) {
            ++m_dropped;
            return;
        }
    }
    // Messages other than pings get here without touching the return address.
    m_core->dispatchDatagram(*connection, *message);
}

void UdpPeer::send(ClientConnection &connection, const csp::NetworkMessage &message)
{
    // Until a first ping has been accepted there is no return address, and the message is dropped
    // without a count or an error.
    if (connection.udpAddress().isNull() || connection.udpPort() == 0)
        return;
    const QByteArray datagram =
        UdpDatagram::writeServerDatagram(m_crypt, connection.udpCryptKey(), connection.userSessionId(), message);
    // An empty array means that there is nothing to send. The result of the write is not looked
    // at, as UDP promises no delivery.
    if (!datagram.isEmpty())
        m_socket.writeDatagram(datagram, connection.udpAddress(), connection.udpPort());
}

} // namespace ombrix_server_impl
