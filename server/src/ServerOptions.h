#pragma once

#include "UserSelfRegistrationOptions.h"
#include "misc/HostPort.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <optional>

namespace ombrix_server {

class ServerClock;

// Everything a server is started with. The defaults are those of the command line.
struct ServerOptions
{
    // The server's version, as --version and the health answers give it.
    static constexpr const char *Version = "0.1.0";
    static constexpr quint16 DefaultPort = 7443;
    static constexpr int DefaultPasswordHashIterations = 600000;
    static constexpr int DefaultMaxMessagesPerSecond = 2000;
    static constexpr int DefaultMaxConnections = 10000;
    static constexpr int DefaultMaxPendingConnections = 2048;
    // An office behind one address logs in at once after its network comes back.
    static constexpr int DefaultMaxPendingConnectionsPerAddress = 1024;
    static constexpr qint64 DefaultMemoryBudgetBytes = qint64(512) * 1024 * 1024;
    static constexpr qint64 IdleTimeoutInMillis = 30000;
    // From the accepted TCP connection to the end of the login.
    static constexpr qint64 LoginDeadlineInMillis = 10000;
    static constexpr int MaxFramePayloadLength = 8 * 1024 * 1024;
    // Until the login succeeds a frame carries a handshake, a set-up or a login.
    static constexpr int MaxFramePayloadLengthBeforeLogin = 8 * 1024;
    // What one answer that lists entities (pages, maps, text messages) may take of a
    // frame; the rest follows in the client's next round.
    static constexpr int ResponseByteBudget = MaxFramePayloadLength / 2;

    // Holds the database and the TLS keys and certificates.
    QString dataFolder;
    // Loopback unless the operator asks for another address.
    QHostAddress listenAddress = QHostAddress(QHostAddress::LocalHost);
    // 0 lets the system pick a free port (see Server::port()).
    quint16 port = DefaultPort;
    // Whether an empty database gets the demo organisation.
    bool demoData = true;
    // Password of the demo organisation's accounts at their creation; a random one is
    // made (and printed once) when empty.
    QString initialPassword;
    // PBKDF2 rounds for new password hashes; stored hashes keep their own count.
    int passwordHashIterations = DefaultPasswordHashIterations;
    // Where the CA certificate is copied for clients to trust; empty means
    // $XDG_CONFIG_HOME/Ombrix/ca-certificates.
    QString trustFolder;
    // When valid, every handshake is answered with a redirect to this address.
    HostPort redirectHostPort;
    // Messages a connection may send within one second of the clock before it is closed.
    int maxMessagesPerSecond = DefaultMaxMessagesPerSecond;
    // Open connections of all addresses, in any stage. Over it a new connection takes the
    // place of the connection not logged in that has been silent longest; it is refused
    // only when every connection is logged in or having its password checked.
    int maxConnections = DefaultMaxConnections;
    // Connections of all addresses that have not logged in yet (TLS, handshake or login
    // pending); over it a new connection takes the place of the one silent longest of the
    // address that holds the most of them.
    int maxPendingConnections = DefaultMaxPendingConnections;
    // Connections of one address that have not logged in yet; over it a new connection
    // from the address takes the place of the address's one silent longest.
    int maxPendingConnectionsPerAddress = DefaultMaxPendingConnectionsPerAddress;
    // Bytes the server holds for all connections together: frames waiting to be sent,
    // socket buffers and frames being read.
    qint64 memoryBudgetBytes = DefaultMemoryBudgetBytes;
    // When given, stored in the database at the start (the administration edits the
    // same stored options); otherwise the stored options hold, off at first.
    std::optional<UserSelfRegistrationOptions> selfRegistration;
    // Whether an administrator may make the server crash on purpose (for trying out
    // crash reports); never in a server that runs inside another program.
    bool allowSimulatedCrash = false;
    // Message types the handshake leaves out although the server answers them, so that
    // the server passes for an older generation (for tests of clients).
    QList<short> unlistedMessageTypes;
    // Null means ServerClock::system().
    ServerClock *clock = nullptr;
};

} // namespace ombrix_server
