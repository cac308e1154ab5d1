#pragma once

#include "UserSelfRegistrationOptions.h"
#include "misc/HostPort.h"

#include <QHostAddress>
#include <QString>

#include <optional>

namespace ombrix_server {

class ServerClock;

// Everything a server is started with. The defaults are those of the command line.
struct ServerOptions
{
    static constexpr quint16 DefaultPort = 7443;
    static constexpr int DefaultPasswordHashIterations = 600000;
    static constexpr int DefaultMaxMessagesPerSecond = 2000;
    static constexpr qint64 IdleTimeoutInMillis = 30000;
    static constexpr int MaxFramePayloadLength = 8 * 1024 * 1024;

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
    // When given, stored in the database at the start (the administration edits the
    // same stored options); otherwise the stored options hold, off at first.
    std::optional<UserSelfRegistrationOptions> selfRegistration;
    // Null means ServerClock::system().
    ServerClock *clock = nullptr;
};

} // namespace ombrix_server
