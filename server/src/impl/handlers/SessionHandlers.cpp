/*
 * Takes a connection from its handshake to its logout and answers pings and typing states on the
 * way. The connection's stage steers this: a handshake moves it from AwaitingHandshake to
 * AwaitingLogin, a login sets LoggingIn while the password is hashed on a worker thread, and the
 * finished handler either starts the session or leaves the connection at AwaitingLogin. The login
 * throttle is shared by the connections of the core, so a check that was started has to be
 * reported back to it even if its client has gone.
 */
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
#include "impl/LogText.h"
#include "impl/LoginThrottle.h"
#include "impl/PasswordHasher.h"
#include "impl/ServerCore.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/rand.h>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// Counted in bytes, as randomBytes() takes it: 32 bytes give an id of 256 random bits.
constexpr int UserSessionIdLength = 32;
constexpr int UdpCryptKeyLength = 32;

// RAND_bytes returns 1 on success. After another result the uninitialized buffer is dropped and an
// empty array is returned, so callers have to test isEmpty() before they use the bytes.
QByteArray randomBytes(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), length) != 1)
        return QByteArray();
    return bytes;
}

// The response carries an empty session id and the user id -1. The stage isn't touched here, so
// the caller has to have set the one the connection should be left in.
void refuseLogin(HandlerContext &context, int requestId, const QString &userName, LoginResponseStatus status)
{
    qInfo().noquote() << "Login of" << quotedForLog(userName) << "on connection" << context.connection.name()
                      << "refused:" << status.explanationText();
    context.connection.send(csp::LoginResponse(requestId, status, QByteArray(), -1, false));
}

// The protocol has no status for "not now": the reason goes in a server error event
// before the response.
void refuseLoginForNow(HandlerContext &context, int requestId, const QString &userName, const QString &reason)
{
    qInfo().noquote() << "Login of" << quotedForLog(userName) << "on connection" << context.connection.name()
                      << "refused:" << reason;
    context.connection.send(csp::ServerErrorEvent(reason));
    context.connection.send(
        csp::LoginResponse(requestId, LoginResponseStatus::UnknownError, QByteArray(), -1, false));
}

} // namespace

// The client's version must equal the server's; there is no negotiation towards a lower one. A
// refusal returns before the stage is changed, so the connection still counts as awaiting its
// handshake.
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
    // An option that isn't a valid host and port is replaced by a default HostPort, so the client
    // isn't handed half an address.
    context.connection.send(csp::HandshakeResponse(request.requestId(), csp::ResponseError(), version, version,
                                                   redirect.isValid() ? redirect : HostPort(),
                                                   context.core.serverId(), context.core.supportedMessageTypes()));
    // Just the first handshake moves the stage. A repeated one is answered as well, but must not
    // throw a connection that is logging in or logged in back to AwaitingLogin.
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

// Refuses at once what can be decided without hashing, then hands the password to the worker pool
// and returns. The login response is sent later by the finished handler connected below.
void handleLogin(HandlerContext &context, const csp::LoginRequest &request)
{
    ClientConnection &connection = context.connection;
    // A second login during a running check would start another hash for the same connection, and
    // one after a login would replace a live session.
    if (connection.stage() == ClientConnection::Stage::LoggedIn
        || connection.stage() == ClientConnection::Stage::LoggingIn) {
        refuseLogin(context, request.requestId(), request.userName(), LoginResponseStatus::UnknownError);
        return;
    }
    ServerCore *core = &context.core;
    LoginThrottle &throttle = core->loginThrottle();
    const std::optional<ServerDatabase::Account> user = core->database().findUserByName(request.userName());
    const qint64 accountId = user ? user->id : -1;
    const QHostAddress address = connection.peerHostAddress();
    // Zero means that no wait is due. The milliseconds are rounded up to seconds, so that the
    // client isn't told to come back too early: 1 ms gives (1 + 999) / 1000 = 1 s, 1000 ms gives 1
    // s and 1001 ms gives 2 s.
    if (const qint64 wait = throttle.waitBeforeAttempt(accountId, address, core->nowUtcInMillis())) {
        refuseLoginForNow(context, request.requestId(), request.userName(),
                          QStringLiteral("Too many failed logins; try again in %1 s.").arg((wait + 999) / 1000));
        return;
    }
    // A successful start has to be matched by one finishCheck(), which the finished handler calls.
    // This is therefore the last test that can return early; a return added below it would leave
    // the check counted as running.
    if (!throttle.tryStartCheck()) {
        refuseLoginForNow(context, request.requestId(), request.userName(),
                          QStringLiteral("The server is busy; try to log in again later."));
        return;
    }

    // The slow hash runs off the server's thread; the connection waits in LoggingIn. A
    // name without account is checked against a decoy of the same cost.
    connection.setStage(ClientConnection::Stage::LoggingIn);
    // The watcher belongs to the core, not to the connection, so the finished handler also runs
    // when the client disconnects during the hash. The QPointer below turns null if the connection
    // object is deleted meanwhile.
    auto *watcher = new QFutureWatcher<bool>(core);
    const QPointer<ClientConnection> waiting(&connection);
    const int requestId = request.requestId();
    const QString userName = request.userName();
    const std::optional<ServerDatabase::Account> account = user;
    const qint8 clientType = qint8(request.clientType().value());
    QObject::connect(watcher, &QFutureWatcherBase::finished, core,
                     [core, watcher, waiting, requestId, userName, account, address, clientType] {
        // The watcher is the sender of the signal being handled, so it can't be deleted on the
        // spot. Deletion waits for the event loop, and result() can still be read below.
        watcher->deleteLater();
        LoginThrottle &throttle = core->loginThrottle();
        // Comes before the returns below, so that the check is given back whatever became of the
        // connection.
        throttle.finishCheck();
        const bool matches = watcher->result();
        const qint64 now = core->nowUtcInMillis();
        // An unknown name counts as a failure under the id -1, a wrong password under the
        // account's id, both with the address. The right password of an inactive account counts as
        // neither. This is recorded before the connection is looked at, so hanging up early
        // doesn't spare a client its failure.
        if (!account || !matches)
            throttle.recordFailure(account ? account->id : -1, address, now);
        else if (account->isActive)
            throttle.recordSuccess(account->id, address);
        // The connection may have been deleted or have changed its stage during the hash; then
        // there is nobody to answer.
        if (!waiting || waiting->stage() != ClientConnection::Stage::LoggingIn)
            return;
        ClientConnection &connection = *waiting;
        // Set before the outcome is looked at, so that each refusal below leaves the connection
        // ready for another login.
        connection.setStage(ClientConnection::Stage::AwaitingLogin);
        HandlerContext context{*core, connection};
        if (!account) {
            refuseLogin(context, requestId, userName, LoginResponseStatus::NoSuchUserError);
            return;
        }
        if (!matches) {
            refuseLogin(context, requestId, account->name, LoginResponseStatus::InvalidPasswordError);
            return;
        }
        if (!account->isActive) {
            refuseLogin(context, requestId, account->name, LoginResponseStatus::AccountIsNotActiveError);
            return;
        }
        // Both values are made before the session starts, so a failing random generator ends in a
        // refusal and not in a session without an id or key.
        const QByteArray sessionId = randomBytes(UserSessionIdLength);
        const QByteArray cryptKey = randomBytes(UdpCryptKeyLength);
        if (sessionId.isEmpty() || cryptKey.isEmpty()) {
            refuseLogin(context, requestId, account->name, LoginResponseStatus::UnknownError);
            return;
        }
        connection.startSession(account->id, account->name, sessionId, cryptKey);
        connection.setSessionDetails(now, clientType);
        qInfo().noquote() << "User" << quotedForLog(account->name) << "logged in on connection" << connection.name();
        // The session has been started by now, so the id the client receives is already the
        // connection's own. The key for UDP follows in an event of its own, because the login
        // response has no place for it.
        connection.send(csp::LoginResponse(requestId, LoginResponseStatus::Success, sessionId, account->id, false));
        connection.send(csp::UdpCryptKeyChangedEvent(cryptKey));
        // Events about the new session follow its login response.
        core->registerSession(&connection);
    });
    const QString password = request.password();
    const QString storedHash =
        user ? user->passwordHash : PasswordHasher::decoyHash(core->options().passwordHashIterations);
    // The future is set after the finished signal was connected, since a check that ends quickly
    // could otherwise finish unnoticed. The worker gets copies of two strings and touches neither
    // the core nor the connection.
    watcher->setFuture(QtConcurrent::run(core->workerPool(), [password, storedHash] {
        return PasswordHasher::verify(password, storedHash);
    }));
}

void handleLogout(HandlerContext &context, const csp::LogoutRequest &request)
{
    // The response has to go out before close(), or the client would see its connection end
    // without an answer.
    context.connection.send(csp::LogoutResponse(request.requestId(), csp::ResponseError()));
    context.connection.close(QStringLiteral("logged out"));
}

void handleTcpPing(HandlerContext &context, const csp::TcpPingRequest &request)
{
    // The client's timestamp is returned unchanged beside the server's time, so the client can
    // work out the round trip without remembering when it sent the ping.
    context.reply(
        csp::TcpPingResponse(request.requestId(), request.clientTimestampUtcInMillis(), context.core.nowUtcInMillis()));
}

void handleUdpPing(HandlerContext &context, const csp::UdpPingRequest &request)
{
    context.reply(csp::UdpPingResponse(request.requestId(), csp::ResponseError()));
}

// Checks the room first and then the messages named; the first check that fails ends the call, so
// a refused typing state isn't relayed to anybody.
void handleTypingState(HandlerContext &context, const csp::TypingStateBroadcast &broadcast)
{
    ClientConnection &connection = context.connection;
    if (!context.core.isRoomMember(connection.userId(), broadcast.roomId())) {
        qInfo().noquote() << "Typing state of" << quotedForLog(connection.userName()) << "for room"
                          << broadcast.roomId() << "refused: not a member";
        connection.send(csp::ServerErrorEvent::PermissionDenied);
        return;
    }
    // The message edited and the one answered, when given, are messages of the room.
    for (const qint64 textMessageId : {broadcast.editingTextMessageId(), broadcast.parentTextMessageId()}) {
        // Zero and negative ids stand for "not given" and are skipped, so a plain typing state
        // passes without a database lookup.
        if (textMessageId <= 0)
            continue;
        if (context.core.database().findTextMessage(textMessageId).roomId() != broadcast.roomId()) {
            qInfo().noquote() << "Typing state of" << quotedForLog(connection.userName()) << "for room"
                              << broadcast.roomId() << "refused: no text message" << textMessageId << "in the room";
            connection.send(csp::ServerErrorEvent::PermissionDenied);
            return;
        }
    }
    // The sender is the session's user, whatever the client wrote.
    context.core.relayTypingState(csp::TypingStateBroadcast(connection.userId(), broadcast.roomId(),
                                                            broadcast.isTyping(), broadcast.editingTextMessageId(),
                                                            broadcast.parentTextMessageId()));
}

} // namespace ombrix_server_impl
