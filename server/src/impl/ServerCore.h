#pragma once

#include "ServerOptions.h"
#include "impl/CertificateStore.h"
#include "impl/IntercomRelay.h"
#include "impl/ServerDatabase.h"
#include "PresenceStatus.h"
#include "prime/FlatSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

class QSslServer;
class QSslSocket;
class QTimer;

namespace client_server_protocol {
class NetworkMessage;
}

namespace ombrix_server {
class Server;
class ServerClock;
} // namespace ombrix_server

namespace ombrix_server_impl {

class ClientConnection;
class UdpPeer;

// Everything behind the Server facade: listener, connections, sessions, dispatch,
// database and certificates. One thread.
class ServerCore : public QObject
{
    Q_OBJECT

public:
    static constexpr short ProtocolVersion = 21;

    ServerCore(const ombrix_server::ServerOptions &options, ombrix_server::Server *facade);
    ~ServerCore() override;

    bool start(QString *errorText);
    void stop();

    const ombrix_server::ServerOptions &options() const { return m_options; }
    qint64 nowUtcInMillis() const;
    int maxFramePayloadLength() const { return m_options.MaxFramePayloadLength; }
    int maxMessagesPerSecond() const { return m_options.maxMessagesPerSecond; }

    ServerDatabase &database() { return m_database; }
    // Slow work off the server thread: password hashes, file checksums.
    QThreadPool *workerPool() { return &m_workerPool; }
    const QByteArray &serverId() const { return m_serverId; }
    // Every type id this server reads or writes, for the handshake.
    const FlatSet<short> &supportedMessageTypes() const { return m_supportedMessageTypes; }

    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;
    const CertificateStore::Credentials &credentials() const { return m_credentials; }
    QString caCertificateFilePath() const { return m_caCertificateFilePath; }
    QString createdInitialPassword() const { return m_createdInitialPassword; }

    // Takes over a socket whose TLS handshake is done (or any socket, for tests).
    ClientConnection *addConnection(QSslSocket *socket);

    int connectionCount() const { return int(m_connections.size()); }
    int loggedInConnectionCount() const;
    int receivedMessageCount(short messageType) const { return m_receivedCounts.value(messageType); }
    void dropIdleConnections();

    // Runs the table's handler for the message, or refuses it.
    void dispatch(ClientConnection &connection, const client_server_protocol::NetworkMessage &message);
    // The same for a message of a session's datagram; what the table lacks is dropped.
    void dispatchDatagram(ClientConnection &connection, const client_server_protocol::NetworkMessage &message);
    // Sends the message in a datagram to where the session's last datagram came from.
    void sendDatagram(ClientConnection &connection, const client_server_protocol::NetworkMessage &message);
    // Answers a request with its error response, anything else with a server error event.
    void refuse(ClientConnection &connection, const client_server_protocol::NetworkMessage &message,
                const QString &reason);

    // Room members, read from the database once per room and kept sorted; whoever
    // changes a membership calls forgetRoomMembers.
    const QList<qint64> &roomMembers(qint64 roomId);
    bool isRoomMember(qint64 userId, qint64 roomId);
    void forgetRoomMembers(qint64 roomId);

    void registerSession(ClientConnection *connection);
    ClientConnection *sessionByHash(const QByteArray &userSessionIdHash) const;
    // Sends the message to every logged-in connection of a member of the room, except
    // the connections of the given user.
    int sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message,
                          qint64 exceptUserId);

    // Sends the message to every logged-in connection of the users.
    int sendToUsers(const FlatSet<qint64> &userIds, const client_server_protocol::NetworkMessage &message);
    QList<ClientConnection *> sessionsOf(qint64 userId) const { return m_sessionsByUser.value(userId); }

    // Presence: Offline without a session, else the status the user chose (Available at
    // first), Away while every session of an Available user is idle.
    PresenceStatus presenceOf(qint64 userId) const;
    void setChosenPresence(qint64 userId, PresenceStatus status);
    void setIdle(ClientConnection *connection, bool isIdle);
    // Tells the user's sessions and those of everybody sharing a room with the user when
    // the user's presence differs from what was told last.
    void announcePresence(qint64 userId);

    IntercomRelay &intercomRelay() { return m_intercomRelay; }

    // Called by a connection when it starts closing.
    void onConnectionEnding(ClientConnection *connection);

private:
    void acceptConnections();
    void onConnectionClosed(ClientConnection *connection);

    ombrix_server::ServerOptions m_options;
    ombrix_server::Server *m_facade;
    ombrix_server::ServerClock *m_clock;
    ServerDatabase m_database;
    QThreadPool m_workerPool;
    QByteArray m_serverId;
    FlatSet<short> m_supportedMessageTypes;
    CertificateStore::Credentials m_credentials;
    QString m_caCertificateFilePath;
    QString m_createdInitialPassword;

    QSslServer *m_listener = nullptr;
    UdpPeer *m_udpPeer = nullptr;
    QTimer *m_idleTimer = nullptr;
    QList<ClientConnection *> m_connections;
    QHash<QByteArray, QPointer<ClientConnection>> m_sessionsByHash;
    QHash<qint64, QList<ClientConnection *>> m_sessionsByUser;
    QHash<qint64, QList<qint64>> m_roomMembers;
    QHash<qint64, PresenceStatus> m_chosenPresence;
    QHash<qint64, PresenceStatus> m_announcedPresence;
    QSet<ClientConnection *> m_idleSessions;
    QHash<short, int> m_receivedCounts;
    IntercomRelay m_intercomRelay;
    int m_nextConnectionId = 1;
    bool m_started = false;
};

} // namespace ombrix_server_impl
