/*
 * Plays the server end of TLS connections for tests. An accepted descriptor becomes a QSslSocket
 * inside a TlsPeerConnection, which cuts the decrypted bytes into frames, decodes them and emits
 * each message. TlsPeer then records the type, re-emits the message, and lets the script answer it
 * or passes it to the handler. It all runs on signals, so the thread needs a running event loop,
 * and slots may delete a connection while its message is being handled.
 */
#include "testkit/TlsPeer.h"

#include "UdpCryptKeyChangedEvent.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "serialization/DataFrame.h"

#include <QDateTime>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>

namespace testkit {

using namespace client_server_protocol;

namespace {

// Hands every accepted descriptor to the peer, which wraps it in TLS.
class DescriptorServer : public QTcpServer
{
public:
    explicit DescriptorServer(std::function<void(qintptr)> onDescriptor, QObject *parent)
        : QTcpServer(parent)
        , m_onDescriptor(std::move(onDescriptor))
    {
    }

protected:
    // Replaces the default, which would wrap the descriptor in a plain QTcpSocket. The callback
    // takes charge of the descriptor from here.
    void incomingConnection(qintptr descriptor) override { m_onDescriptor(descriptor); }

private:
    std::function<void(qintptr)> m_onDescriptor;
};

} // namespace

TlsPeerConnection::TlsPeerConnection(QSslSocket *socket, TlsPeer *peer)
    : QObject(peer)
    , m_socket(socket)
{
    // Moves the socket from the peer to the connection, so deleting the connection deletes its
    // socket as well.
    socket->setParent(this);
    connect(socket, &QSslSocket::readyRead, this, &TlsPeerConnection::onReadyRead);
    connect(socket, &QSslSocket::disconnected, this, [this] {
        m_isClosed = true;
        emit closed();
    });
}

// Only messages sent this way are counted; direct calls of sendFrame() or sendRaw() are not.
void TlsPeerConnection::sendMessage(const NetworkMessage &message)
{
    ++m_sentMessageCount;
    sendFrame(message.toByteArray(false));
}

// Adds valid framing to any payload, so a test can send a good frame whose content is no message.
// sendRaw() goes one step lower and leaves out the framing too.
void TlsPeerConnection::sendFrame(const QByteArray &payload)
{
    sendRaw(DataFrame(payload).toByteArray());
}

void TlsPeerConnection::sendRaw(const QByteArray &bytes)
{
    m_socket->write(bytes);
    m_socket->flush();
}

void TlsPeerConnection::close()
{
    // Data still waiting is written first, so m_isClosed changes only when the socket reports that
    // it is disconnected.
    m_socket->disconnectFromHost();
}

void TlsPeerConnection::abort()
{
    m_socket->abort();
    // Set here too, because a socket that is no longer connected emits no disconnected signal on
    // abort.
    m_isClosed = true;
}

bool TlsPeerConnection::isEncrypted() const
{
    return m_socket->isEncrypted();
}

QList<short> TlsPeerConnection::messageTypes() const
{
    QList<short> types;
    for (const auto &message : m_messages)
        types.append(short(message->type().value()));
    return types;
}

void TlsPeerConnection::onReadyRead()
{
    // TCP may split or join frames at will, so an incomplete one stays in the buffer until more
    // bytes arrive.
    m_buffer.append(m_socket->readAll());
    for (;;) {
        const qsizetype before = m_buffer.size();
        const DataFrame frame = DataFrame::readFrom(&m_buffer, DataFrame::DefaultMaxDataLength);
        if (frame.isNull()) {
            // A null frame that still shortened the buffer means bytes were consumed, so the rest
            // is tried again. An unchanged buffer means there is nothing more to take until the
            // next readyRead.
            if (m_buffer.size() < before)
                continue;
            return;
        }
        // Counts frames whose content does not decode as well, so it can exceed the number of
        // messages.
        ++m_frameCount;
        std::shared_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(frame.data()));
        if (!message)
            continue;
        m_messages.append(message);
        // A slot may delete this connection. The pointer then turns null, and the loop must end
        // without touching m_buffer or another member. The message itself survives through the
        // local shared pointer.
        const QPointer<TlsPeerConnection> self(this);
        emit messageReceived(*message);
        if (!self)
            return;
    }
}

TlsPeer::TlsPeer(const TestCertificates::Identity &identity, QObject *parent)
    : QObject(parent)
    , m_identity(identity)
    , m_server(new DescriptorServer([this](qintptr descriptor) { onIncomingSocket(descriptor); }, this))
{
}

TlsPeer::~TlsPeer() = default;

bool TlsPeer::listen(const QHostAddress &address)
{
    // Port 0 lets the system pick a free port, so port() and hostPort() are useful only after this
    // has succeeded.
    return m_server->listen(address, 0);
}

quint16 TlsPeer::port() const
{
    return m_server->serverPort();
}

HostPort TlsPeer::hostPort(const QString &host) const
{
    return HostPort(host, port());
}

// Deleted connections are left out, but closed ones that still exist are listed, in the order they
// were accepted.
QList<TlsPeerConnection *> TlsPeer::connections() const
{
    QList<TlsPeerConnection *> result;
    for (const auto &connection : m_connections) {
        if (connection)
            result.append(connection.data());
    }
    return result;
}

TlsPeerConnection *TlsPeer::lastConnection() const
{
    const QList<TlsPeerConnection *> all = connections();
    return all.isEmpty() ? nullptr : all.last();
}

void TlsPeer::onIncomingSocket(qintptr descriptor)
{
    // Counted before the mode is looked at, so connections closed at once or kept silent are
    // included.
    ++m_acceptedCount;
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_onConnect == OnConnect::CloseAtOnce) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The socket stays open as a child of the peer, but has no TlsPeerConnection and so does not
    // appear in connections().
    if (m_onConnect == OnConnect::StaySilent) {
        // Accepts the TCP connection and never speaks TLS.
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_identity.certificate);
    configuration.setPrivateKey(m_identity.privateKey);
    // Clients are not asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->setSslConfiguration(configuration);

    auto *connection = new TlsPeerConnection(socket, this);
    m_connections.append(connection);
    connect(socket, &QSslSocket::encrypted, this, [this, connection] {
        ++m_encryptedCount;
        emit connectionEncrypted(connection);
    });
    connect(socket, &QSslSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        // Counts failures of the handshake itself; other socket errors, or errors after encryption
        // began, do not count.
        if (error == QAbstractSocket::SslHandshakeFailedError && !socket->isEncrypted())
            ++m_failedHandshakeCount;
    });
    connect(connection, &TlsPeerConnection::messageReceived, this,
            [this, connection](const NetworkMessage &message) { onMessage(connection, message); });
    // Started last, so the signal connections above are in place before the handshake can report
    // anything.
    socket->startServerEncryption();
}

void TlsPeer::onMessage(TlsPeerConnection *connection, const NetworkMessage &message)
{
    m_receivedTypes.append(short(message.type().value()));
    // A slot of the signal below may delete the connection, and neither the script nor the handler
    // may be given a dangling pointer.
    const QPointer<TlsPeerConnection> guard(connection);
    emit messageReceived(connection, message);
    if (!guard)
        return;
    if (m_isScripted && answerByScript(connection, message))
        return;
    if (m_handler)
        m_handler(connection, message);
}

// Returns true when the script has dealt with the message, even by deliberate silence, as with
// answerLogin off; the handler is then not called. False passes the message on. The casts rely on
// the type value matching the message's class.
bool TlsPeer::answerByScript(TlsPeerConnection *connection, const NetworkMessage &message)
{
    switch (message.type().value()) {
    case NetworkMessageType::HandshakeRequest: {
        if (!m_script.answerHandshake)
            return true;
        const auto &request = static_cast<const HandshakeRequest &>(message);
        connection->sendMessage(HandshakeResponse(request.requestId(), m_script.handshakeError, 21, 21,
                                                  m_script.redirect, m_script.serverId,
                                                  m_script.useAllTypes ? NetworkMessageType::all()
                                                                       : m_script.serverTypes));
        return true;
    }
    case NetworkMessageType::InitConnectionRequest: {
        const auto &request = static_cast<const InitConnectionRequest &>(message);
        connection->sendMessage(InitConnectionResponse(request.requestId(), m_script.initStatus));
        return true;
    }
    case NetworkMessageType::LoginRequest: {
        if (!m_script.answerLogin)
            return true;
        const auto &request = static_cast<const LoginRequest &>(message);
        // The key event goes out before the login response, so a client has the key by the time it
        // learns the login result.
        if (!m_script.udpCryptKey.isEmpty())
            connection->sendMessage(UdpCryptKeyChangedEvent(m_script.udpCryptKey));
        connection->sendMessage(LoginResponse(request.requestId(), m_script.loginStatus, m_script.sessionId,
                                              m_script.userId, m_script.isCloudModeEnabled));
        return true;
    }
    case NetworkMessageType::TcpPingRequest: {
        if (!m_script.answerPings)
            return true;
        const auto &request = static_cast<const TcpPingRequest &>(message);
        // The client's own timestamp is returned unchanged beside the peer's clock, so a round
        // trip can be worked out from the client's clock alone.
        connection->sendMessage(TcpPingResponse(request.requestId(), request.clientTimestampUtcInMillis(),
                                                QDateTime::currentMSecsSinceEpoch()));
        return true;
    }
    // No message is sent back: the script either closes the connection or leaves it open.
    case NetworkMessageType::LogoutRequest:
        if (m_script.closeOnLogout)
            connection->close();
        return true;
    default:
        return false;
    }
}

} // namespace testkit
