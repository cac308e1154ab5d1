#pragma once

#include "UserPushNotificationOptions.h"
#include "UserSessionDiagnosticSettings.h"
#include "UserSessionInfo.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QSslSocket;

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server_impl {

class ServerCore;

// One client's TLS connection: cuts the byte stream into frames of at most 8 MiB,
// turns them into messages for the server's dispatch table, and holds the login state
// and the user session of the connection.
class ClientConnection : public QObject
{
    Q_OBJECT

public:
    enum class Stage { AwaitingHandshake, AwaitingLogin, LoggingIn, LoggedIn, Closed };

    // Bytes a client may leave unread before it is dropped.
    static constexpr qint64 MaxPendingOutputBytes = 64 * 1024 * 1024;
    // Socket bytes read ahead of the frame reader.
    static constexpr qint64 ReadBufferSize = 1024 * 1024;

    ClientConnection(int id, QSslSocket *socket, ServerCore *core);
    ~ClientConnection() override;

    int id() const { return m_id; }
    // "#<id> <address>:<port>", for log lines.
    QString name() const;
    QString peerAddress() const;
    const QHostAddress &peerHostAddress() const { return m_peerHostAddress; }
    qint64 openedUtcInMillis() const { return m_openedUtcInMillis; }

    Stage stage() const { return m_stage; }
    void setStage(Stage stage) { m_stage = stage; }
    bool isLoggedIn() const { return m_stage == Stage::LoggedIn; }
    // A connection that sent a self-registration request: it may send nothing else and
    // never logs in.
    bool isSelfRegistering() const { return m_isSelfRegistering; }
    void setSelfRegistering() { m_isSelfRegistering = true; }

    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }
    void startSession(qint64 userId, const QString &userName, const QByteArray &userSessionId,
                      const QByteArray &udpCryptKey);

    // When the session started and what kind of client holds it, for the session list.
    void setSessionDetails(qint64 createdUtcInMillis, qint8 clientType)
    {
        m_sessionCreatedUtcInMillis = createdUtcInMillis;
        m_clientType = clientType;
    }
    UserSessionInfo userSessionInfo() const;

    // Per-session settings a client sends; kept as long as the session.
    void setDiagnosticSettings(const UserSessionDiagnosticSettings &settings) { m_diagnosticSettings = settings; }
    const UserSessionDiagnosticSettings &diagnosticSettings() const { return m_diagnosticSettings; }
    void setPushNotificationOptions(const UserPushNotificationOptions &options) { m_pushOptions = options; }
    const UserPushNotificationOptions &pushNotificationOptions() const { return m_pushOptions; }

    qint64 lastActivityUtcInMillis() const { return m_lastActivityUtcInMillis; }

    // Where the session's last valid datagram came from; datagrams to the client go there.
    const QHostAddress &udpAddress() const { return m_udpAddress; }
    quint16 udpPort() const { return m_udpPort; }
    void setUdpEndpoint(const QHostAddress &address, quint16 port)
    {
        m_udpAddress = address;
        m_udpPort = port;
    }
    // Counts a message against the per-second limit; false when over it.
    bool isWithinMessageRate();

    // Bytes from the client, in any cut: complete frames are handled at once.
    void receive(const QByteArray &bytes);
    void send(const client_server_protocol::NetworkMessage &message);
    // A frame made by frameOf, for sending one message to many.
    void sendFrame(const QByteArray &frame);
    static QByteArray frameOf(const client_server_protocol::NetworkMessage &message);
    // Logs the reason once, sends what is queued and closes. Nothing more is read.
    void close(const QString &reason);
    // Hands what is queued to the system now.
    void flush();

signals:
    void closed(ombrix_server_impl::ClientConnection *connection);

private:
    void onReadyRead();
    void onDisconnected();
    void handlePayload(const QByteArray &payload);

    const int m_id;
    QSslSocket *m_socket;
    ServerCore *m_core;
    QString m_peer;
    QHostAddress m_peerHostAddress;
    qint64 m_openedUtcInMillis = 0;
    bool m_isSelfRegistering = false;
    QByteArray m_buffer;
    Stage m_stage = Stage::AwaitingHandshake;
    bool m_closeLogged = false;
    bool m_closedEmitted = false;

    qint64 m_userId = -1;
    QString m_userName;
    QByteArray m_userSessionId;
    QByteArray m_udpCryptKey;
    qint64 m_sessionCreatedUtcInMillis = 0;
    qint8 m_clientType = 0;
    UserSessionDiagnosticSettings m_diagnosticSettings;
    UserPushNotificationOptions m_pushOptions;
    QHostAddress m_udpAddress;
    quint16 m_udpPort = 0;

    qint64 m_lastActivityUtcInMillis = 0;
    qint64 m_rateWindowStart = 0;
    int m_messagesInWindow = 0;
};

} // namespace ombrix_server_impl
