#pragma once

#include "core/NetworkMessage.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/LoginResponse.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslSocket>
#include <QVariant>

#include <deque>
#include <memory>
#include <optional>

namespace testkit {

// A bare protocol client for tests: one TLS socket speaking frames of message
// envelopes, with helpers for the handshake and the login and a queue of what the
// server sent. Also sends raw bytes for bad-input tests. Lives on the calling thread;
// every wait runs that thread's event loop.
class ProtocolClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 60000;

    explicit ProtocolClient(const QList<QSslCertificate> &caCertificates, QObject *parent = nullptr);
    ~ProtocolClient() override;

    // The connections that follow come from this address (one of 127.0.0.0/8 to stand
    // for another host on loopback), over IPv4; null: the system's choice.
    void setLocalAddress(const QHostAddress &address) { m_localAddress = address; }
    // Waits for the TLS handshake; false on an error or time-out.
    bool connectToServer(const QString &host, quint16 port, int timeoutMs = DefaultTimeoutMs);
    // Starts connecting without waiting; what is sent meanwhile leaves once TLS stands,
    // as the real client does with its handshake.
    void startConnecting(const QString &host, quint16 port);
    bool isConnected() const;
    void disconnectFromServer();
    // True once the server has closed the connection.
    bool waitForDisconnected(int timeoutMs = DefaultTimeoutMs);
    QString lastSocketError() const { return m_lastError; }

    // A client that stops reading (false) leaves what the server sends in the system's
    // buffers, as a stuck or hostile client does; true reads again.
    void setReading(bool reading);
    bool isReading() const { return m_reading; }
    // Bytes received so far, whole frames or not.
    qint64 receivedByteCount() const { return m_receivedBytes; }
    // Whether the system still has the connection established on this side, whatever
    // the socket has read of it: false once the server's end or reset has arrived.
    bool isEstablishedInTheSystem() const;

    void send(const client_server_protocol::NetworkMessage &message);
    // One frame around the payload.
    void sendFrame(const QByteArray &payload);
    void sendRaw(const QByteArray &bytes);

    // Waits for the first message of the class, removes it from the queue and returns it.
    template<typename Message>
    std::optional<Message> waitFor(int timeoutMs = DefaultTimeoutMs)
    {
        std::unique_ptr<client_server_protocol::NetworkMessage> message = takeFirst(Message::kType, timeoutMs);
        if (!message)
            return std::nullopt;
        return Message(static_cast<const Message &>(*message));
    }
    // Waits for the first message of the type and removes it from the queue.
    std::unique_ptr<client_server_protocol::NetworkMessage> take(client_server_protocol::NetworkMessageType type,
                                                               int timeoutMs = DefaultTimeoutMs)
    {
        return takeFirst(type, timeoutMs);
    }
    // Waits for any message.
    std::unique_ptr<client_server_protocol::NetworkMessage> takeNext(int timeoutMs = DefaultTimeoutMs);
    // A ping and its answer: once it returns true, everything the server sent this
    // client before handling the ping is in the queue.
    bool roundTrip(int timeoutMs = DefaultTimeoutMs);
    // Whether a message of the type is queued, without waiting.
    bool hasQueued(client_server_protocol::NetworkMessageType type) const;
    // Runs the event loop for the given time and tells whether anything arrived.
    bool receivesNothingWithin(int ms);
    int pendingMessageCount() const { return int(m_received.size()); }

    // Handshake (protocol 21, every type) and connection set-up; true when the server
    // asks for a login.
    bool handshake();
    // Handshake, set-up and login; the response, or nothing on a time-out. On success the
    // session id, user id and the UDP key of the following event are kept.
    std::optional<client_server_protocol::LoginResponse> login(const QString &userName, const QString &password);

    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint64 userId() const { return m_userId; }
    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }
    // The server's answer to the last handshake, null before one.
    const std::optional<client_server_protocol::HandshakeResponse> &lastHandshakeResponse() const
    {
        return m_lastHandshakeResponse;
    }

private:
    std::unique_ptr<client_server_protocol::NetworkMessage> takeFirst(client_server_protocol::NetworkMessageType type,
                                                                    int timeoutMs);
    void onReadyRead();

    QSslSocket m_socket;
    QHostAddress m_localAddress;
    QByteArray m_buffer;
    std::deque<std::unique_ptr<client_server_protocol::NetworkMessage>> m_received;
    bool m_disconnected = false;
    QString m_lastError;
    QByteArray m_userSessionId;
    qint64 m_userId = -1;
    QByteArray m_udpCryptKey;
    std::optional<client_server_protocol::HandshakeResponse> m_lastHandshakeResponse;
    bool m_reading = true;
    // The system's receive buffer while the client does not read, and before.
    static constexpr int StoppedReceiveBufferSize = 64 * 1024;
    QVariant m_systemReceiveBufferSize;
    qint64 m_receivedBytes = 0;
};

} // namespace testkit
