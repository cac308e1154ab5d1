#include "impl/handlers/SessionHandlers.h"

#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "impl/ClientConnection.h"
#include "impl/PasswordHasher.h"
#include "impl/ServerCore.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/rand.h>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int UserSessionIdLength = 32;
constexpr int UdpCryptKeyLength = 32;

QByteArray randomBytes(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), length) != 1)
        return QByteArray();
    return bytes;
}

void refuseLogin(HandlerContext &context, int requestId, const QString &userName, LoginResponseStatus status)
{
    qInfo().noquote() << "Login of" << ('"' + userName + '"') << "on connection" << context.connection.name()
                      << "refused:" << status.explanationText();
    context.connection.send(csp::LoginResponse(requestId, status, QByteArray(), -1, false));
}

} // namespace

void handleHandshake(HandlerContext &context, const csp::HandshakeRequest &request)
{
    const short version = ServerCore::ProtocolVersion;
    if (request.clientProtocolVersion() != version) {
        qInfo().noquote() << "Handshake on connection" << context.connection.name() << "refused: protocol version"
                          << request.clientProtocolVersion();
        context.connection.send(csp::HandshakeResponse(
            request.requestId(),
            csp::ResponseError(QStringLiteral("Protocol version %1 is not supported; this server speaks version %2.")
                                   .arg(request.clientProtocolVersion())
                                   .arg(version))));
        return;
    }
    const HostPort &redirect = context.core.options().redirectHostPort;
    context.connection.send(csp::HandshakeResponse(request.requestId(), csp::ResponseError(), version, version,
                                                   redirect.isValid() ? redirect : HostPort(),
                                                   context.core.serverId(), context.core.supportedMessageTypes()));
    if (context.connection.stage() == ClientConnection::Stage::AwaitingHandshake)
        context.connection.setStage(ClientConnection::Stage::AwaitingLogin);
}

void handleInitConnection(HandlerContext &context, const csp::InitConnectionRequest &request)
{
    // Sessions live as long as their connection, so a new connection always logs in.
    const bool isThisSession = context.connection.isLoggedIn() && !request.userSessionId().isEmpty()
        && request.userSessionId() == context.connection.userSessionId();
    context.connection.send(csp::InitConnectionResponse(
        request.requestId(), isThisSession ? csp::InitConnectionResponse::StatusIsLoggedIn
                                           : csp::InitConnectionResponse::StatusLoginRequired));
}

void handleLogin(HandlerContext &context, const csp::LoginRequest &request)
{
    ClientConnection &connection = context.connection;
    if (connection.stage() == ClientConnection::Stage::LoggedIn
        || connection.stage() == ClientConnection::Stage::LoggingIn) {
        refuseLogin(context, request.requestId(), request.userName(), LoginResponseStatus::UnknownError);
        return;
    }
    const std::optional<ServerDatabase::Account> user = context.core.database().findUserByName(request.userName());
    if (!user) {
        refuseLogin(context, request.requestId(), request.userName(), LoginResponseStatus::NoSuchUserError);
        return;
    }

    // The slow hash runs off the server's thread; the connection waits in LoggingIn.
    connection.setStage(ClientConnection::Stage::LoggingIn);
    auto *watcher = new QFutureWatcher<bool>(&connection);
    ServerCore *core = &context.core;
    const int requestId = request.requestId();
    const ServerDatabase::Account account = *user;
    const qint8 clientType = qint8(request.clientType().value());
    QObject::connect(watcher, &QFutureWatcherBase::finished, &connection,
                     [core, watcher, requestId, account, clientType] {
        watcher->deleteLater();
        auto &connection = *static_cast<ClientConnection *>(watcher->parent());
        if (connection.stage() != ClientConnection::Stage::LoggingIn)
            return;
        connection.setStage(ClientConnection::Stage::AwaitingLogin);
        HandlerContext context{*core, connection};
        if (!watcher->result()) {
            refuseLogin(context, requestId, account.name, LoginResponseStatus::InvalidPasswordError);
            return;
        }
        if (!account.isActive) {
            refuseLogin(context, requestId, account.name, LoginResponseStatus::AccountIsNotActiveError);
            return;
        }
        const QByteArray sessionId = randomBytes(UserSessionIdLength);
        const QByteArray cryptKey = randomBytes(UdpCryptKeyLength);
        if (sessionId.isEmpty() || cryptKey.isEmpty()) {
            refuseLogin(context, requestId, account.name, LoginResponseStatus::UnknownError);
            return;
        }
        connection.startSession(account.id, account.name, sessionId, cryptKey);
        connection.setSessionDetails(core->nowUtcInMillis(), clientType);
        qInfo().noquote() << "User" << ('"' + account.name + '"') << "logged in on connection" << connection.name();
        connection.send(csp::LoginResponse(requestId, LoginResponseStatus::Success, sessionId, account.id, false));
        connection.send(csp::UdpCryptKeyChangedEvent(cryptKey));
        // Events about the new session follow its login response.
        core->registerSession(&connection);
    });
    const QString password = request.password();
    const QString storedHash = user->passwordHash;
    watcher->setFuture(QtConcurrent::run(core->workerPool(), [password, storedHash] {
        return PasswordHasher::verify(password, storedHash);
    }));
}

void handleLogout(HandlerContext &context, const csp::LogoutRequest &request)
{
    context.connection.send(csp::LogoutResponse(request.requestId(), csp::ResponseError()));
    context.connection.close(QStringLiteral("logged out"));
}

void handleTcpPing(HandlerContext &context, const csp::TcpPingRequest &request)
{
    context.reply(
        csp::TcpPingResponse(request.requestId(), request.clientTimestampUtcInMillis(), context.core.nowUtcInMillis()));
}

void handleUdpPing(HandlerContext &context, const csp::UdpPingRequest &request)
{
    context.reply(csp::UdpPingResponse(request.requestId(), csp::ResponseError()));
}

void handleTypingState(HandlerContext &context, const csp::TypingStateBroadcast &broadcast)
{
    ClientConnection &connection = context.connection;
    if (!context.core.isRoomMember(connection.userId(), broadcast.roomId())) {
        qInfo().noquote() << "Typing state of" << ('"' + connection.userName() + '"') << "for room"
                          << broadcast.roomId() << "refused: not a member";
        connection.send(csp::ServerErrorEvent::PermissionDenied);
        return;
    }
    // The sender is the session's user, whatever the client wrote.
    const csp::TypingStateBroadcast relayed(connection.userId(), broadcast.roomId(), broadcast.isTyping(),
                                            broadcast.editingTextMessageId(), broadcast.parentTextMessageId());
    context.core.sendToRoomMembers(broadcast.roomId(), relayed, connection.userId());
}

} // namespace ombrix_server_impl
