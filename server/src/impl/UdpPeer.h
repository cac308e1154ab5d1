#pragma once

#include "crypto/AesCrypt.h"

#include <QObject>
#include <QUdpSocket>

class QNetworkDatagram;

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class ClientConnection;
class ServerCore;

// The UDP side of the server, on the TCP port's number: reads client datagrams (the
// session hash names the session, whose key opens the sealed block), hands their
// messages to the dispatch table, and seals answers for the session's client.
// Datagrams that do not open, name no logged-in session or carry a type that has no
// UDP row are dropped without a log line, so a flood cannot fill the log. A session's
// datagrams go to where its newest ping came from.
class UdpPeer : public QObject
{
    Q_OBJECT

public:
    explicit UdpPeer(ServerCore *core);

    bool bind(const QHostAddress &address, quint16 port, QString *errorText);
    void send(ClientConnection &connection, const client_server_protocol::NetworkMessage &message);

    qint64 droppedDatagramCount() const { return m_dropped; }

private:
    void readDatagrams();
    void handle(const QNetworkDatagram &datagram);

    ServerCore *m_core;
    QUdpSocket m_socket;
    AesCrypt m_crypt;
    qint64 m_dropped = 0;
};

} // namespace ombrix_server_impl
