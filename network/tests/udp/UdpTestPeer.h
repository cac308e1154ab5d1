#pragma once

#include "testkit/UdpTestSupport.h"
#include "core/NetworkMessage.h"
#include "crypto/AesCrypt.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

#include <memory>

namespace udp_test {

// The server's end of the UDP channel on loopback, written from the datagram layout
// rather than from the client's code: it takes every client datagram apart by
// offset, opens it with the session's key, and answers pings in the server form.
class UdpTestPeer : public QObject
{
public:
    struct Received
    {
        QByteArray datagram;
        QString layoutError; // empty when the datagram has the client layout
        std::shared_ptr<client_server_protocol::NetworkMessage> message;
    };

    UdpTestPeer(const QByteArray &key, const QByteArray &sessionId);

    bool isListening() const { return m_socket.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return m_socket.localPort(); }
    const QList<Received> &received() const { return m_received; }
    int messageCount(client_server_protocol::NetworkMessageType type) const;

    void setAnswersPings(bool answers) { m_answersPings = answers; }
    void setKey(const QByteArray &key) { m_key = key; }

    // The server form of a message, or of any plaintext.
    QByteArray serverDatagram(const client_server_protocol::NetworkMessage &message) const;
    QByteArray sealed(const QByteArray &plaintext, const QByteArray &key) const;
    // Sends to the client that spoke last.
    void sendToClient(const QByteArray &datagram);

    // The layout check; empty when the datagram is a client datagram of the session.
    static QString checkClientLayout(const QByteArray &datagram, AesCrypt &crypt, const QByteArray &key,
                                     const QByteArray &sessionId, QByteArray *envelope);

private:
    void onReadyRead();

    QUdpSocket m_socket;
    mutable AesCrypt m_crypt;
    QByteArray m_key;
    QByteArray m_sessionId;
    bool m_answersPings = true;
    QHostAddress m_clientAddress;
    quint16 m_clientPort = 0;
    QList<Received> m_received;
};

} // namespace udp_test
