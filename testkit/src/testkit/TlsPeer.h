#pragma once

#include "testkit/TestCertificates.h"

#include "core/NetworkMessage.h"
#include "core/ResponseError.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginResponseStatus.h"
#include "misc/HostPort.h"
#include "prime/FlatSet.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QSslSocket;
class QTcpServer;

namespace testkit {

class TlsPeer;

// One accepted TLS connection of a TlsPeer: the frames and messages it received, and
// ways to answer, split or corrupt what goes back.
class TlsPeerConnection : public QObject
{
    Q_OBJECT

public:
    TlsPeerConnection(QSslSocket *socket, TlsPeer *peer);

    void sendMessage(const client_server_protocol::NetworkMessage &message);
    void sendFrame(const QByteArray &payload);
    void sendRaw(const QByteArray &bytes);
    // Closes after what was written has gone out.
    void close();
    void abort();

    QSslSocket *socket() const { return m_socket; }
    bool isEncrypted() const;
    bool isClosed() const { return m_isClosed; }
    const QList<std::shared_ptr<client_server_protocol::NetworkMessage>> &messages() const { return m_messages; }
    QList<short> messageTypes() const;
    // The latest received message of that class, or null.
    template<typename T>
    const T *lastMessage() const
    {
        for (auto it = m_messages.crbegin(); it != m_messages.crend(); ++it) {
            if ((*it)->type() == T::kType)
                return static_cast<const T *>(it->get());
        }
        return nullptr;
    }
    qsizetype frameCount() const { return m_frameCount; }
    // Messages sent with sendMessage().
    qsizetype sentMessageCount() const { return m_sentMessageCount; }

signals:
    void messageReceived(const client_server_protocol::NetworkMessage &message);
    void closed();

private:
    void onReadyRead();

    QSslSocket *m_socket;
    QByteArray m_buffer;
    QList<std::shared_ptr<client_server_protocol::NetworkMessage>> m_messages;
    qsizetype m_frameCount = 0;
    qsizetype m_sentMessageCount = 0;
    bool m_isClosed = false;
};

// A scriptable TLS server on 127.0.0.1 (port 0) that speaks DataFrames: it answers the
// handshake, connection set-up, login, pings and logout as its script says, hands every
// other message to a handler, and can refuse in the ways a broken server does.
class TlsPeer : public QObject
{
    Q_OBJECT

public:
    enum class OnConnect { Serve, CloseAtOnce, StaySilent };

    struct Script
    {
        bool answerHandshake = true;
        client_server_protocol::ResponseError handshakeError;
        HostPort redirect;
        QByteArray serverId = QByteArrayLiteral("test-server-id");
        FlatSet<short> serverTypes;
        bool useAllTypes = true;
        client_server_protocol::InitConnectionResponse::Status initStatus =
            client_server_protocol::InitConnectionResponse::StatusLoginRequired;
        bool answerLogin = true;
        LoginResponseStatus loginStatus = LoginResponseStatus::Success;
        QByteArray sessionId = QByteArrayLiteral("session-id-1");
        qint64 userId = 7;
        bool isCloudModeEnabled = false;
        // Sent before the login response when not empty.
        QByteArray udpCryptKey;
        bool answerPings = true;
        bool closeOnLogout = true;
    };

    using MessageHandler = std::function<void(TlsPeerConnection *, const client_server_protocol::NetworkMessage &)>;

    explicit TlsPeer(const TestCertificates::Identity &identity, QObject *parent = nullptr);
    ~TlsPeer() override;

    bool listen(const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const;
    HostPort hostPort(const QString &host = QStringLiteral("127.0.0.1")) const;

    void setOnConnect(OnConnect onConnect) { m_onConnect = onConnect; }
    Script &script() { return m_script; }
    // Without a script every message goes to the handler.
    void setScripted(bool isScripted) { m_isScripted = isScripted; }
    // For messages the script does not answer.
    void setMessageHandler(MessageHandler handler) { m_handler = std::move(handler); }

    QList<TlsPeerConnection *> connections() const;
    TlsPeerConnection *lastConnection() const;
    int acceptedCount() const { return m_acceptedCount; }
    int encryptedCount() const { return m_encryptedCount; }
    int failedHandshakeCount() const { return m_failedHandshakeCount; }
    // Every message of every connection, in arrival order.
    QList<short> receivedTypes() const { return m_receivedTypes; }

signals:
    void connectionEncrypted(testkit::TlsPeerConnection *connection);
    void messageReceived(testkit::TlsPeerConnection *connection, const client_server_protocol::NetworkMessage &message);

private:
    void onIncomingSocket(qintptr descriptor);
    void onMessage(TlsPeerConnection *connection, const client_server_protocol::NetworkMessage &message);
    bool answerByScript(TlsPeerConnection *connection, const client_server_protocol::NetworkMessage &message);

    TestCertificates::Identity m_identity;
    QTcpServer *m_server;
    OnConnect m_onConnect = OnConnect::Serve;
    Script m_script;
    bool m_isScripted = true;
    MessageHandler m_handler;
    QList<QPointer<TlsPeerConnection>> m_connections;
    int m_acceptedCount = 0;
    int m_encryptedCount = 0;
    int m_failedHandshakeCount = 0;
    QList<short> m_receivedTypes;
};

} // namespace testkit
