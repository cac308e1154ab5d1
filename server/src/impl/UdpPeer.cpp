#include "impl/UdpPeer.h"

#include "core/NetworkMessage.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "udp/UdpDatagram.h"

#include <QNetworkDatagram>

namespace ombrix_server_impl {

namespace {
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
    m_readScheduled = false;
    for (int i = 0; i < DatagramsPerTurn && m_socket.hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram(MaxDatagramSize);
        const QByteArray bytes = datagram.data();
        ClientConnection *connection = m_core->sessionByHash(UdpDatagram::sessionHashOfClientDatagram(bytes));
        if (!connection) {
            ++m_dropped;
            continue;
        }
        const std::unique_ptr<client_server_protocol::NetworkMessage> message = UdpDatagram::readClientDatagram(
            m_crypt, bytes, connection->udpCryptKey(), connection->userSessionId());
        if (!message || message->isNull() || !connection->isWithinMessageRate()) {
            ++m_dropped;
            continue;
        }
        connection->setUdpEndpoint(datagram.senderAddress(), quint16(datagram.senderPort()));
        m_core->dispatchDatagram(*connection, *message);
    }
    if (m_socket.hasPendingDatagrams() && !m_readScheduled) {
        m_readScheduled = true;
        QMetaObject::invokeMethod(this, &UdpPeer::readDatagrams, Qt::QueuedConnection);
    }
}

void UdpPeer::send(ClientConnection &connection, const client_server_protocol::NetworkMessage &message)
{
    if (connection.udpAddress().isNull() || connection.udpPort() == 0)
        return;
    const QByteArray datagram =
        UdpDatagram::writeServerDatagram(m_crypt, connection.udpCryptKey(), connection.userSessionId(), message);
    if (!datagram.isEmpty())
        m_socket.writeDatagram(datagram, connection.udpAddress(), connection.udpPort());
}

} // namespace ombrix_server_impl
