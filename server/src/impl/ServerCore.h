#pragma once

#include "ServerOptions.h"
#include "impl/CallRelay.h"
#include "impl/CertificateStore.h"
#include "impl/ConnectionGate.h"
#include "impl/LoginThrottle.h"
#include "impl/OutgoingFrame.h"
#include "impl/IntercomRelay.h"
#include "impl/PresenceTracker.h"
#include "impl/RoomMemberCache.h"
#include "impl/ServerDatabase.h"
#include "impl/ScreenSharingRelay.h"
#include "impl/ServerHealthSampler.h"
#include "impl/ServerOptionStore.h"
#include "impl/SessionRegistry.h"
#include "impl/TypingRelay.h"
#include "PresenceStatus.h"
#include "UserSelfRegistrationOptions.h"
#include "prime/FlatSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

#include <memory>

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
class MemoryBudget;
class SelfRegistrationState;
class TlsListener;
class UdpPeer;

// Everything behind the Server facade: connections, dispatch and the turns, with the
// listener, sessions, presence, room members, database and certificates. One thread.
//
// Work is grouped by event-loop turn: what the handlers of one turn write to the
// database is committed together at the end of the turn, and only then do the turn's
// frames leave; presence changes of the turn go out in one event per receiver.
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
    qint64 elapsedMillis() const;
    int maxFramePayloadLength() const { return m_options.MaxFramePayloadLength; }
    int maxMessagesPerSecond() const { return m_options.maxMessagesPerSecond; }

    ServerDatabase &database() { return m_database; }
    // Codes, limits and the mail outbox of self-registration; only while started.
    SelfRegistrationState &selfRegistration() { return *m_selfRegistration; }
    // The stored options; off when none are stored.
    UserSelfRegistrationOptions userSelfRegistrationOptions();
    bool setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options);
    QString outboxFolderPath() const;
    // Slow work off the server thread: password hashes, file checksums, inflating.
    QThreadPool *workerPool() { return &m_workerPool; }
    const QByteArray &serverId() const { return m_serverId; }
    // A new random server id, stored and announced by the next handshakes.
    bool resetServerId();
    // The administrators' option records, their secrets sealed.
    ServerOptionStore &optionStore() { return m_optionStore; }
    // Drops what the server keeps in memory only to be quicker (room members, checksums).
    void clearCaches();
    // Every type id this server reads or writes, for the handshake.
    const FlatSet<short> &supportedMessageTypes() const { return m_supportedMessageTypes; }
    MemoryBudget &budget() { return *m_budget; }
    const std::shared_ptr<MemoryBudget> &sharedBudget() const { return m_budget; }
    LoginThrottle &loginThrottle() { return m_loginThrottle; }
    ServerHealthSampler &healthSampler() { return m_healthSampler; }

    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;
    const CertificateStore::Credentials &credentials() const { return m_credentials; }
    QString caCertificateFilePath() const { return m_caCertificateFilePath; }
    QString createdInitialPassword() const { return m_createdInitialPassword; }

    // Takes over a socket whose TLS handshake is done (or any socket, for tests), not
    // counted against the connection caps.
    ClientConnection *addConnection(QSslSocket *socket);
    // A connection not logged in yet took a step (a message, the start or end of its
    // password check): the connection caps count its silence from now.
    void notePendingProgress(ClientConnection *connection);

    int connectionCount() const { return int(m_connections.size()); }
    int loggedInConnectionCount() const;
    // Sockets accepted whose TLS handshake has not ended yet.
    int handshakingCount() const;
    int receivedMessageCount(short messageType) const { return m_receivedCounts.value(messageType); }
    // The periodic check (every second, and whenever called): closes connections silent
    // for the idle time-out, those without a login 10 s after their accept and those
    // that take no output; resets closed ones whose output is not taken by the grace;
    // passes on typing states held back; forgets old failures and dialings; gives memory
    // back after a crowd.
    void dropIdleConnections();

    // The frame of a message, held to the frame limit; null when nothing goes out.
    SharedFrame encode(const client_server_protocol::NetworkMessage &message);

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
    const QList<qint64> &roomMembers(qint64 roomId) { return m_roomMembers.members(roomId); }
    bool isRoomMember(qint64 userId, qint64 roomId) { return m_roomMembers.isMember(userId, roomId); }
    void forgetRoomMembers(qint64 roomId) { m_roomMembers.forget(roomId); }

    void registerSession(ClientConnection *connection);
    ClientConnection *sessionByHash(const QByteArray &userSessionIdHash) const
    {
        return m_sessions.byHash(userSessionIdHash);
    }
    // Sends the message to every logged-in connection of a member of the room, except
    // the connections of the given user.
    int sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message,
                          qint64 exceptUserId);

    // Sends the message to every logged-in connection of the users.
    int sendToUsers(const FlatSet<qint64> &userIds, const client_server_protocol::NetworkMessage &message);
    QList<ClientConnection *> sessionsOf(qint64 userId) const { return m_sessions.sessionsOf(userId); }
    // The users with at least one session.
    FlatSet<qint64> loggedInUserIds() const { return m_sessions.userIds(); }

    // Presence, as PresenceTracker says.
    PresenceStatus presenceOf(qint64 userId) const { return m_presence.presenceOf(userId, m_sessions); }
    void setChosenPresence(qint64 userId, PresenceStatus status);
    void setIdle(ClientConnection *connection, bool isIdle);
    // Marks the user's presence for the end of the turn, when the user's sessions and
    // those of everybody sharing a room with the user hear of it if it differs from what
    // was told last.
    void announcePresence(qint64 userId);

    IntercomRelay &intercomRelay() { return m_intercomRelay; }
    CallRelay &callRelay() { return m_callRelay; }
    ScreenSharingRelay &screenSharingRelay() { return m_screenSharingRelay; }

    // A typing state of a member that passed the checks, relayed when the pace allows.
    void relayTypingState(const client_server_protocol::TypingStateBroadcast &state);

    // Called by a connection when it starts closing.
    void onConnectionEnding(ClientConnection *connection);
    // A connection has queued frames or a close for the end of the turn.
    void noteTurnWork(ClientConnection *connection);
    // A connection stopped reading; it is resumed when the memory budget allows.
    void noteReadingHeld(ClientConnection *connection);
    // Ends the current turn now: commits, sends, closes.
    void endTurn();

private:
    ClientConnection *addConnection(QSslSocket *socket, qint64 acceptedUtcInMillis, ConnectionGate::Ticket ticket);
    // Counts a connection from the address in, closing those that make room for it.
    ConnectionGate::Ticket admit(const QHostAddress &address);
    void onConnectionClosed(ClientConnection *connection);
    void scheduleTurnEnd();
    void relayNow(const client_server_protocol::TypingStateBroadcast &state);
    void dropLargestOutputOverBudget();
    // After a crowd of connections has gone, gives the memory they held back to the system.
    void releaseMemoryAfterCrowd();
    // Connections that stopped reading for the memory budget read again once it allows.
    void resumeHeldReaders();

    ombrix_server::ServerOptions m_options;
    ombrix_server::Server *m_facade;
    ombrix_server::ServerClock *m_clock;
    ServerDatabase m_database;
    std::unique_ptr<SelfRegistrationState> m_selfRegistration;
    QThreadPool m_workerPool;
    std::shared_ptr<MemoryBudget> m_budget;
    ConnectionGate m_gate;
    LoginThrottle m_loginThrottle;
    ServerHealthSampler m_healthSampler;
    TypingRelay m_typingRelay;
    QByteArray m_serverId;
    ServerOptionStore m_optionStore{m_database};
    FlatSet<short> m_supportedMessageTypes;
    CertificateStore::Credentials m_credentials;
    QString m_caCertificateFilePath;
    QString m_createdInitialPassword;

    TlsListener *m_listener = nullptr;
    UdpPeer *m_udpPeer = nullptr;
    QTimer *m_idleTimer = nullptr;
    QList<ClientConnection *> m_connections;
    // The connections counted by the gate that have not logged in, by their ticket.
    QHash<ConnectionGate::Ticket, ClientConnection *> m_pendingByTicket;
    SessionRegistry m_sessions;
    RoomMemberCache m_roomMembers{m_database};
    PresenceTracker m_presence;
    QSet<ClientConnection *> m_turnConnections;
    QSet<ClientConnection *> m_heldReaders;
    QHash<short, int> m_receivedCounts;
    IntercomRelay m_intercomRelay;
    CallRelay m_callRelay;
    ScreenSharingRelay m_screenSharingRelay;
    int m_nextConnectionId = 1;
    // Most connections counted open at once (handshakes included) since memory was last
    // given back.
    int m_crowdPeak = 0;
    bool m_started = false;
    bool m_turnEndScheduled = false;
};

} // namespace ombrix_server_impl
