#include "impl/ServerCore.h"

#include "Server.h"
#include "ServerClock.h"
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/Request.h"
#include "core/Response.h"
#include "impl/ClientConnection.h"
#include "impl/DemoOrganisation.h"
#include "impl/MessageHandlerTable.h"
#include "impl/PasswordHasher.h"
#include "impl/UdpPeer.h"
#include "impl/handlers/AttachmentHandlers.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int IdleCheckIntervalInMillis = 1000;
constexpr int GeneratedPasswordLength = 16;

// What the server writes without being asked, and the voice frames it relays by UDP.
constexpr csp::NetworkMessageType::Value ServerSentTypes[] = {
    csp::NetworkMessageType::UserIntercomSummaryChangedEvent,
    csp::NetworkMessageType::TransmitOpusFrameCommand,
    csp::NetworkMessageType::OpusFrameEvent,
    csp::NetworkMessageType::TransmitAudioFrameCommand,
    csp::NetworkMessageType::AudioFrameEvent,
    csp::NetworkMessageType::ServerErrorEvent,
    csp::NetworkMessageType::UdpCryptKeyChangedEvent,
    csp::NetworkMessageType::TextMessageCreatedEvent,
    csp::NetworkMessageType::TextMessageChangedEvent,
    csp::NetworkMessageType::TextMessageDeletedEvent,
    csp::NetworkMessageType::PresenceStatusChangedEvent,
    csp::NetworkMessageType::UserSessionCreatedEvent,
    csp::NetworkMessageType::UserSessionDeletedEvent,
    csp::NetworkMessageType::AttachmentCreatedEvent,
    csp::NetworkMessageType::AttachmentChangedEvent,
    csp::NetworkMessageType::AttachmentDeletedEvent,
    csp::NetworkMessageType::AttachmentUploadProgressEvent,
    csp::NetworkMessageType::UserPictureChangedEvent,
    csp::NetworkMessageType::RoomPictureChangedEvent,
};

QString defaultTrustFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Ombrix/ca-certificates");
}

} // namespace

ServerCore::ServerCore(const ombrix_server::ServerOptions &options, ombrix_server::Server *facade)
    : m_options(options)
    , m_facade(facade)
    , m_clock(options.clock ? options.clock : ombrix_server::ServerClock::system())
    , m_intercomRelay(this)
{
    for (const MessageHandlerRow &row : messageHandlerTable()) {
        // The handshake lists what the TCP connection carries.
        if (row.channel != Channel::Tcp)
            continue;
        m_supportedMessageTypes.insert(short(row.type.value()));
        if (row.type.responseType() != csp::NetworkMessageType::Unknown)
            m_supportedMessageTypes.insert(short(row.type.responseType().value()));
    }
    for (const auto type : ServerSentTypes)
        m_supportedMessageTypes.insert(short(type));
    m_workerPool.setMaxThreadCount(qMax(2, QThread::idealThreadCount() / 2));
}

ServerCore::~ServerCore()
{
    stop();
}

qint64 ServerCore::nowUtcInMillis() const
{
    return m_clock->nowUtcInMillis();
}

bool ServerCore::start(QString *errorText)
{
    const auto fail = [&](const QString &text) {
        if (errorText)
            *errorText = text;
        stop();
        return false;
    };
    if (m_started)
        return fail(QStringLiteral("The server is already started"));
    if (m_options.dataFolder.isEmpty())
        return fail(QStringLiteral("No data folder given"));
    const bool isNewDataFolder = !QDir(m_options.dataFolder).exists();
    if (!QDir().mkpath(m_options.dataFolder))
        return fail(QStringLiteral("Cannot create the data folder %1").arg(m_options.dataFolder));
    // Password hashes and keys live here.
    if (isNewDataFolder)
        QFile::setPermissions(m_options.dataFolder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_started = true;

    QString error;
    if (!m_database.open(QDir(m_options.dataFolder).filePath(QStringLiteral("ombrix-server.sqlite")), &error))
        return fail(error);
    m_serverId = m_database.serverId();
    if (m_serverId.isEmpty())
        return fail(QStringLiteral("Cannot store the server id: %1").arg(m_database.lastErrorText()));
    if (m_options.demoData && m_database.userCount() == 0) {
        const QString password = m_options.initialPassword.isEmpty()
            ? PasswordHasher::randomPassword(GeneratedPasswordLength)
            : m_options.initialPassword;
        if (password.isEmpty()
            || !DemoOrganisation::create(&m_database, password, m_options.passwordHashIterations, nowUtcInMillis()))
            return fail(QStringLiteral("Cannot create the demo organisation: %1").arg(m_database.lastErrorText()));
        m_createdInitialPassword = password;
        qInfo().noquote() << "Demo organisation created with the users" << DemoOrganisation::userNames().join(", ");
    }

    CertificateStore certificates(QDir(m_options.dataFolder).filePath(QStringLiteral("tls")));
    if (!certificates.ensure(&m_credentials, &error))
        return fail(error);
    const QString trustFolder = m_options.trustFolder.isEmpty() ? defaultTrustFolder() : m_options.trustFolder;
    m_caCertificateFilePath = CertificateStore::exportCaCertificate(m_credentials.caCertificate, trustFolder, &error);
    if (m_caCertificateFilePath.isEmpty())
        qWarning().noquote() << "Clients will not trust this server by themselves:" << error;

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_credentials.certificate);
    configuration.setPrivateKey(m_credentials.key);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_listener = new QSslServer(this);
    m_listener->setSslConfiguration(configuration);
    connect(m_listener, &QSslServer::pendingConnectionAvailable, this, &ServerCore::acceptConnections);
    connect(m_listener, &QSslServer::errorOccurred, this, [](QSslSocket *socket, QAbstractSocket::SocketError) {
        qInfo().noquote() << "Connection from" << socket->peerAddress().toString() + u':'
                + QString::number(socket->peerPort())
                          << "failed before its TLS handshake ended:" << socket->errorString();
    });
    if (!m_listener->listen(m_options.listenAddress, m_options.port))
        return fail(QStringLiteral("Cannot listen on %1:%2: %3")
                        .arg(m_options.listenAddress.toString())
                        .arg(m_options.port)
                        .arg(m_listener->errorString()));

    m_udpPeer = new UdpPeer(this);
    if (!m_udpPeer->bind(address(), port(), &error))
        return fail(error);

    resumeAttachmentVerifications(*this);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(IdleCheckIntervalInMillis);
    connect(m_idleTimer, &QTimer::timeout, this, &ServerCore::dropIdleConnections);
    m_idleTimer->start();

    qInfo().noquote() << "Listening on" << address().toString() + u':' + QString::number(port());
    if (!address().isLoopback())
        qWarning().noquote() << "The server is reachable from other hosts at" << address().toString();
    return true;
}

void ServerCore::stop()
{
    if (!m_started)
        return;
    m_started = false;
    if (m_idleTimer)
        m_idleTimer->stop();
    if (m_listener)
        m_listener->close();
    const QList<ClientConnection *> connections = m_connections;
    for (ClientConnection *connection : connections) {
        connection->close(QStringLiteral("the server stops"));
        connection->flush();
        // Whatever the socket still holds gets one chance to leave.
        delete connection;
    }
    m_connections.clear();
    m_sessionsByHash.clear();
    m_sessionsByUser.clear();
    m_roomMembers.clear();
    m_announcedPresence.clear();
    m_idleSessions.clear();
    m_intercomRelay.clear();
    m_workerPool.waitForDone();
    delete m_listener;
    m_listener = nullptr;
    delete m_udpPeer;
    m_udpPeer = nullptr;
    delete m_idleTimer;
    m_idleTimer = nullptr;
    m_database.close();
    qInfo() << "Server stopped";
}

bool ServerCore::isListening() const
{
    return m_listener && m_listener->isListening();
}

QHostAddress ServerCore::address() const
{
    return m_listener ? m_listener->serverAddress() : QHostAddress();
}

quint16 ServerCore::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

int ServerCore::loggedInConnectionCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const ClientConnection *c) { return c->isLoggedIn(); }));
}

void ServerCore::acceptConnections()
{
    while (m_listener && m_listener->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_listener->nextPendingConnection());
        if (!socket)
            continue;
        addConnection(socket);
        // Bytes that arrived with the end of the TLS handshake.
        if (socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(socket, &QSslSocket::readyRead, Qt::QueuedConnection);
    }
}

ClientConnection *ServerCore::addConnection(QSslSocket *socket)
{
    auto *connection = new ClientConnection(m_nextConnectionId++, socket, this);
    m_connections.append(connection);
    connect(connection, &ClientConnection::closed, this, &ServerCore::onConnectionClosed);
    qInfo().noquote() << "Connection" << connection->name() << "opened";
    if (m_facade)
        emit m_facade->connectionOpened();
    return connection;
}

void ServerCore::onConnectionEnding(ClientConnection *connection)
{
    m_idleSessions.remove(connection);
    if (connection->userSessionId().isEmpty())
        return;
    const bool wasRegistered = m_sessionsByHash.contains(csp::NetworkMessage::userSessionIdHash(connection->userSessionId()));
    m_sessionsByHash.remove(csp::NetworkMessage::userSessionIdHash(connection->userSessionId()));
    const auto it = m_sessionsByUser.find(connection->userId());
    if (it != m_sessionsByUser.end()) {
        it->removeOne(connection);
        if (it->isEmpty())
            m_sessionsByUser.erase(it);
    }
    if (!wasRegistered || !m_started)
        return;
    m_intercomRelay.onSessionEnded(connection, !m_sessionsByUser.contains(connection->userId()));
    sendToUsers({connection->userId()},
                csp::UserSessionDeletedEvent(csp::NetworkMessage::userSessionIdHash(connection->userSessionId())));
    announcePresence(connection->userId());
}

void ServerCore::onConnectionClosed(ClientConnection *connection)
{
    if (!m_connections.removeOne(connection))
        return;
    connection->deleteLater();
    if (m_facade)
        emit m_facade->connectionClosed();
}

void ServerCore::dropIdleConnections()
{
    const qint64 now = nowUtcInMillis();
    const QList<ClientConnection *> connections = m_connections;
    for (ClientConnection *connection : connections) {
        if (connection->stage() != ClientConnection::Stage::Closed
            && now - connection->lastActivityUtcInMillis() >= ombrix_server::ServerOptions::IdleTimeoutInMillis)
            connection->close(QStringLiteral("no message for %1 s")
                                  .arg(ombrix_server::ServerOptions::IdleTimeoutInMillis / 1000));
    }
}

void ServerCore::dispatch(ClientConnection &connection, const csp::NetworkMessage &message)
{
    ++m_receivedCounts[short(message.type().value())];
    const MessageHandlerRow *row = findMessageHandler(message.type(), Channel::Tcp);
    if (connection.stage() == ClientConnection::Stage::AwaitingHandshake && (!row || row->access != Access::Always)) {
        connection.close(QStringLiteral("%1 before the handshake").arg(message.type().name()));
        return;
    }
    if (!connection.isLoggedIn() && (!row || row->access == Access::LoggedIn)) {
        refuse(connection, message, QStringLiteral("Login required."));
        return;
    }
    if (!row) {
        refuse(connection, message, QStringLiteral("Not supported by this server."));
        return;
    }
    HandlerContext context{*this, connection, Channel::Tcp};
    row->handle(context, message);
}

void ServerCore::dispatchDatagram(ClientConnection &connection, const csp::NetworkMessage &message)
{
    const MessageHandlerRow *row = findMessageHandler(message.type(), Channel::Udp);
    if (!row || !connection.isLoggedIn())
        return;
    HandlerContext context{*this, connection, Channel::Udp};
    row->handle(context, message);
}

void ServerCore::sendDatagram(ClientConnection &connection, const csp::NetworkMessage &message)
{
    if (m_udpPeer)
        m_udpPeer->send(connection, message);
}

void ServerCore::refuse(ClientConnection &connection, const csp::NetworkMessage &message, const QString &reason)
{
    qInfo().noquote() << "Connection" << connection.name() << "sent" << message.type().name() << "refused:" << reason;
    if (message.isRequest()) {
        const auto response =
            csp::NetworkMessage::createErrorResponse(static_cast<const csp::Request &>(message), csp::ResponseError(reason));
        if (response) {
            connection.send(*response);
            return;
        }
    }
    connection.send(csp::ServerErrorEvent(reason));
}

void ServerCore::registerSession(ClientConnection *connection)
{
    m_sessionsByHash.insert(csp::NetworkMessage::userSessionIdHash(connection->userSessionId()), connection);
    // The user's other sessions learn of the new one.
    sendToUsers({connection->userId()}, csp::UserSessionCreatedEvent(connection->userSessionInfo()));
    m_sessionsByUser[connection->userId()].append(connection);
    announcePresence(connection->userId());
}

int ServerCore::sendToUsers(const FlatSet<qint64> &userIds, const csp::NetworkMessage &message)
{
    QByteArray frame;
    int sent = 0;
    for (const qint64 userId : userIds) {
        for (ClientConnection *connection : m_sessionsByUser.value(userId)) {
            if (!connection->isLoggedIn())
                continue;
            if (frame.isEmpty())
                frame = ClientConnection::frameOf(message);
            connection->sendFrame(frame);
            ++sent;
        }
    }
    return sent;
}

PresenceStatus ServerCore::presenceOf(qint64 userId) const
{
    const QList<ClientConnection *> sessions = m_sessionsByUser.value(userId);
    if (std::none_of(sessions.cbegin(), sessions.cend(), [](const ClientConnection *c) { return c->isLoggedIn(); }))
        return PresenceStatus::Offline;
    const PresenceStatus chosen = m_chosenPresence.value(userId, PresenceStatus::Available);
    const bool allIdle = std::all_of(sessions.cbegin(), sessions.cend(),
                                     [this](ClientConnection *c) { return m_idleSessions.contains(c); });
    return chosen == PresenceStatus::Available && allIdle ? PresenceStatus(PresenceStatus::Away) : chosen;
}

void ServerCore::setChosenPresence(qint64 userId, PresenceStatus status)
{
    m_chosenPresence.insert(userId, status);
    announcePresence(userId);
}

void ServerCore::setIdle(ClientConnection *connection, bool isIdle)
{
    if (isIdle)
        m_idleSessions.insert(connection);
    else
        m_idleSessions.remove(connection);
    announcePresence(connection->userId());
}

void ServerCore::announcePresence(qint64 userId)
{
    const PresenceStatus status = presenceOf(userId);
    if (m_announcedPresence.value(userId, PresenceStatus::Offline) == status)
        return;
    m_announcedPresence.insert(userId, status);
    FlatSet<qint64> receivers = m_database.userIdsSharingRoomsWith(userId);
    receivers.insert(userId);
    sendToUsers(receivers, csp::PresenceStatusChangedEvent({{userId, status}}));
}

const QList<qint64> &ServerCore::roomMembers(qint64 roomId)
{
    static const QList<qint64> none;
    auto it = m_roomMembers.find(roomId);
    if (it == m_roomMembers.end()) {
        QList<qint64> members = m_database.roomMemberIds(roomId);
        // Ids of rooms without members (or without existence) come from clients: not kept.
        if (members.isEmpty())
            return none;
        it = m_roomMembers.insert(roomId, std::move(members));
    }
    return *it;
}

bool ServerCore::isRoomMember(qint64 userId, qint64 roomId)
{
    const QList<qint64> &members = roomMembers(roomId);
    return std::binary_search(members.cbegin(), members.cend(), userId);
}

void ServerCore::forgetRoomMembers(qint64 roomId)
{
    m_roomMembers.remove(roomId);
}

ClientConnection *ServerCore::sessionByHash(const QByteArray &userSessionIdHash) const
{
    ClientConnection *connection = m_sessionsByHash.value(userSessionIdHash);
    return connection && connection->isLoggedIn() ? connection : nullptr;
}

int ServerCore::sendToRoomMembers(qint64 roomId, const csp::NetworkMessage &message, qint64 exceptUserId)
{
    // One envelope for every receiver.
    const QByteArray frame = ClientConnection::frameOf(message);
    int sent = 0;
    for (const qint64 userId : roomMembers(roomId)) {
        if (userId == exceptUserId)
            continue;
        for (ClientConnection *connection : m_sessionsByUser.value(userId)) {
            if (!connection->isLoggedIn())
                continue;
            connection->sendFrame(frame);
            ++sent;
        }
    }
    return sent;
}

} // namespace ombrix_server_impl
