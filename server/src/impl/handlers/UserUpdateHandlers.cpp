#include "impl/handlers/UserUpdateHandlers.h"

#include "DataSyncRequiredEvent.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "impl/ClientConnection.h"
#include "impl/LogText.h"
#include "impl/PasswordHasher.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/OffThreadWork.h"
#include "impl/handlers/PermissionRules.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/UserNameInputValidator.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserStatusRequest.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QPointer>

#include <openssl/rand.h>

#include <functional>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int TemporaryPasswordLength = 16;
constexpr int WebApiAccessTokenLength = 32;

void endSessions(ServerCore &core, qint64 userId, const QString &reason)
{
    for (ClientConnection *session : core.sessionsOf(userId))
        session->close(reason);
}

bool isValidNewPassword(const QString &password)
{
    return PasswordInputValidator(PasswordInputValidator::NewPassword).validate(password).isValid();
}

// Runs the slow hash on a worker thread and hands the result to done on the server's
// thread, while the connection still exists. An empty hash means OpenSSL failed.
void hashThen(HandlerContext &context, const QString &password,
              std::function<void(ServerCore &, ClientConnection &, const QString &)> done)
{
    const int iterations = context.core.options().passwordHashIterations;
    runOffThreadThen(
        context, [password, iterations] { return PasswordHasher::hash(password, iterations); }, std::move(done));
}

// The three requests whose responses repeat the user id have no generic error reply.
void refuseRename(HandlerContext &context, const csp::SetUserNameRequest &request, const QString &reason)
{
    logRefusal(context, request, reason);
    context.reply(csp::SetUserNameResponse(request.requestId(), csp::ResponseError(reason), request.userId()));
}

void refusePassword(ClientConnection &connection, int requestId, qint64 userId, const QString &reason)
{
    qInfo().noquote() << "Connection" << connection.name() << "sent SetUserPasswordRequest refused:" << reason;
    connection.send(csp::SetUserPasswordResponse(requestId, csp::ResponseError(reason), userId));
}

void refuseReset(ClientConnection &connection, int requestId, qint64 userId, const QString &reason)
{
    qInfo().noquote() << "Connection" << connection.name() << "sent ForceUserToChangeItsPasswordRequest refused:"
                      << reason;
    connection.send(csp::ForceUserToChangeItsPasswordResponse(requestId, csp::ResponseError(reason), userId, QString()));
}

} // namespace

// The user, those sharing a room with him and every logged-in active administrator, who
// sees every user.
void announceUserChange(ServerCore &core, qint64 userId)
{
    ServerDatabase &database = core.database();
    FlatSet<qint64> receivers = database.userIdsSharingRoomsWith(userId);
    receivers.insert(userId);
    for (const qint64 loggedInId : core.loggedInUserIds()) {
        if (isActiveAdmin(database.findUser(loggedInId)))
            receivers.insert(loggedInId);
    }
    core.sendToUsers(receivers, csp::DataSyncRequiredEvent(false));
}

void handleSetUserName(HandlerContext &context, const csp::SetUserNameRequest &request)
{
    ServerDatabase &database = context.core.database();
    if (!isSenderActiveAdmin(context)) {
        refuseRename(context, request, QStringLiteral("Admin rights required"));
        return;
    }
    const User user = database.findUser(request.userId());
    if (user.isNull()) {
        refuseRename(context, request, QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    const InputValidationResult validation = UserNameInputValidator().validate(request.userName());
    if (!validation.isValid()) {
        refuseRename(context, request, QStringLiteral("Invalid username: %1").arg(validation.message()));
        return;
    }
    const std::optional<ServerDatabase::Account> holder = database.findUserByName(request.userName());
    if (holder && holder->id != request.userId()) {
        refuseRename(context, request, QStringLiteral("The username is already taken."));
        return;
    }
    if (!database.setUserName(request.userId(), request.userName(), context.core.nowUtcInMillis())) {
        refuseRename(context, request, QStringLiteral("The username could not be stored."));
        return;
    }
    qInfo().noquote() << "User" << request.userId() << "renamed to" << quotedForLog(request.userName())
                      << "by connection" << context.connection.name();
    context.reply(csp::SetUserNameResponse(request.requestId(), csp::ResponseError(), request.userId()));
    announceUserChange(context.core, request.userId());
}

void handleSetUserPassword(HandlerContext &context, const csp::SetUserPasswordRequest &request)
{
    ServerDatabase &database = context.core.database();
    const User sender = database.findUser(me(context));
    const User target = database.findUser(request.userId());
    if (target.isNull()) {
        refusePassword(context.connection, request.requestId(), request.userId(), QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    const bool byAdmin = isActiveAdmin(sender);
    if (!byAdmin) {
        const bool mayChangeOwn = request.userId() == me(context)
            && (target.properties().isUserForcedToChangeItsPassword()
                || finalGlobalPermissions(database, target.userId()).canChangePassword() == PermissionState::Granted);
        if (!mayChangeOwn) {
            refusePassword(context.connection, request.requestId(), request.userId(), QStringLiteral("Permission denied"));
            return;
        }
    }
    if (!isValidNewPassword(request.newPassword())) {
        refusePassword(context.connection, request.requestId(), request.userId(),
                      QStringLiteral("The new password must be 1 to 128 printable ASCII characters without blanks."));
        return;
    }
    const int requestId = request.requestId();
    const qint64 userId = request.userId();
    const QString currentPassword = request.currentPassword();
    const QString storedHash = target.passwordHash();
    const QString newPassword = request.newPassword();
    auto store = [requestId, userId](ServerCore &core, ClientConnection &connection, const QString &hash) {
        if (hash.isEmpty()
            || !core.database().setUserPasswordHash(userId, hash, false, core.nowUtcInMillis())) {
            refusePassword(connection, requestId, userId, QStringLiteral("The password could not be stored."));
            return;
        }
        qInfo().noquote() << "Password of user" << userId << "changed by connection" << connection.name();
        connection.send(csp::SetUserPasswordResponse(requestId, csp::ResponseError(), userId));
        announceUserChange(core, userId);
    };
    if (byAdmin) {
        hashThen(context, newPassword, store);
        return;
    }
    // A user proves the current password first; the check costs what a login costs.
    runOffThreadThen(
        context, [currentPassword, storedHash] { return PasswordHasher::verify(currentPassword, storedHash); },
        [requestId, userId, newPassword, store](ServerCore &core, ClientConnection &connection, bool matches) {
            if (!matches) {
                refusePassword(connection, requestId, userId, QStringLiteral("The current password is wrong."));
                return;
            }
            HandlerContext later{core, connection};
            hashThen(later, newPassword, store);
        });
}

void handleSetUserProfileFields(HandlerContext &context, const csp::SetUserProfileFieldsRequest &request)
{
    ServerDatabase &database = context.core.database();
    const User target = database.findUser(request.userId());
    if (target.isNull()) {
        refuseRequest(context, request, QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    const bool byAdmin = isSenderActiveAdmin(context);
    if (!byAdmin && request.userId() != me(context)) {
        refuseRequest(context, request, QStringLiteral("Only the user or an administrator changes a profile."));
        return;
    }
    if (target.status() == UserStatus::DeletionInProgress) {
        refuseRequest(context, request, QStringLiteral("User deletion is in progress."));
        return;
    }
    const UserProperties &sent = request.userProfileFields();
    const UserProperties &stored = target.properties();
    if (!byAdmin
        && (sent.personalGlobalPermissions() != stored.personalGlobalPermissions()
            || sent.isUserForcedToChangeItsPassword() != stored.isUserForcedToChangeItsPassword()
            || sent.isUserFromDirectoryServer() != stored.isUserFromDirectoryServer())) {
        refuseRequest(context, request,
                      QStringLiteral("Only an administrator changes personal permissions and account flags."));
        return;
    }
    if (!database.setUserProperties(request.userId(), sent, context.core.nowUtcInMillis())) {
        refuseRequest(context, request, QStringLiteral("The profile could not be stored."));
        return;
    }
    context.reply(csp::SetUserProfileFieldsResponse(request.requestId(), csp::ResponseError()));
    announceUserChange(context.core, request.userId());
}

void handleSetUserAdminRole(HandlerContext &context, const csp::SetUserAdminRoleRequest &request)
{
    ServerDatabase &database = context.core.database();
    if (!isSenderActiveAdmin(context)) {
        refuseRequest(context, request, QStringLiteral("Admin rights required"));
        return;
    }
    if (request.userId() == me(context)) {
        refuseRequest(context, request, QStringLiteral("You can't enable or disable the admin role for yourself."));
        return;
    }
    if (database.findUser(request.userId()).isNull()) {
        refuseRequest(context, request, QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    if (!database.setUserAdministrator(request.userId(), request.isAdmin(), context.core.nowUtcInMillis())) {
        refuseRequest(context, request, QStringLiteral("The admin role could not be stored."));
        return;
    }
    qInfo().noquote() << "Admin role of user" << request.userId() << (request.isAdmin() ? "enabled" : "disabled")
                      << "by connection" << context.connection.name();
    context.reply(csp::SetUserAdminRoleResponse(request.requestId(), csp::ResponseError()));
    announceUserChange(context.core, request.userId());
}

void handleSetUserStatus(HandlerContext &context, const csp::SetUserStatusRequest &request)
{
    ServerDatabase &database = context.core.database();
    if (!isSenderActiveAdmin(context)) {
        refuseRequest(context, request, QStringLiteral("Admin rights required"));
        return;
    }
    if (request.userId() == me(context)) {
        refuseRequest(context, request, QStringLiteral("You can't set user status for yourself."));
        return;
    }
    const User target = database.findUser(request.userId());
    if (target.isNull()) {
        refuseRequest(context, request, QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    const UserStatus newStatus = request.userStatus();
    if (!target.status().isTransitionAllowed(newStatus.value())) {
        refuseRequest(context, request,
                      QStringLiteral("Wrong user status transition: from %1 to %2")
                          .arg(target.status().name(), newStatus.name()));
        return;
    }
    if (!database.setUserStatus(request.userId(), newStatus, context.core.nowUtcInMillis())) {
        refuseRequest(context, request, QStringLiteral("The user status could not be stored."));
        return;
    }
    qInfo().noquote() << "Status of user" << request.userId() << "set to" << newStatus.name() << "by connection"
                      << context.connection.name();
    context.reply(csp::SetUserStatusResponse(request.requestId(), csp::ResponseError()));
    announceUserChange(context.core, request.userId());
    if (newStatus != UserStatus::Active)
        endSessions(context.core, request.userId(), QStringLiteral("account is no longer active"));
}

void handleForceUserToChangeItsPassword(HandlerContext &context,
                                        const csp::ForceUserToChangeItsPasswordRequest &request)
{
    ServerDatabase &database = context.core.database();
    if (!isSenderActiveAdmin(context)) {
        refuseReset(context.connection, request.requestId(), request.userId(), QStringLiteral("Admin rights required"));
        return;
    }
    if (request.userId() == me(context)) {
        refuseReset(context.connection, request.requestId(), request.userId(), QStringLiteral("You can't reset your own password."));
        return;
    }
    if (database.findUser(request.userId()).isNull()) {
        refuseReset(context.connection, request.requestId(), request.userId(), QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    const QString temporaryPassword = PasswordHasher::randomPassword(TemporaryPasswordLength);
    if (temporaryPassword.isEmpty()) {
        refuseReset(context.connection, request.requestId(), request.userId(), QStringLiteral("No temporary password could be made."));
        return;
    }
    const int requestId = request.requestId();
    const qint64 userId = request.userId();
    hashThen(context, temporaryPassword,
             [requestId, userId, temporaryPassword](ServerCore &core, ClientConnection &connection, const QString &hash) {
        if (hash.isEmpty() || !core.database().setUserPasswordHash(userId, hash, true, core.nowUtcInMillis())) {
            refuseReset(connection, requestId, userId, QStringLiteral("The temporary password could not be stored."));
            return;
        }
        qInfo().noquote() << "Password of user" << userId << "reset by connection" << connection.name();
        connection.send(
            csp::ForceUserToChangeItsPasswordResponse(requestId, csp::ResponseError(), userId, temporaryPassword));
        announceUserChange(core, userId);
        endSessions(core, userId, QStringLiteral("password reset"));
    });
}

void handleRenewWebApiAccessToken(HandlerContext &context, const csp::RenewWebApiAccessTokenRequest &request)
{
    ServerDatabase &database = context.core.database();
    const User sender = database.findUser(me(context));
    const bool allowed = isActiveAdmin(sender)
        || (request.targetUserId() == me(context)
            && finalGlobalPermissions(database, sender.userId()).canRenewWebApiAccessToken() == PermissionState::Granted);
    QString refusal;
    if (!allowed)
        refusal = QStringLiteral("Permission denied");
    else if (database.findUser(request.targetUserId()).isNull())
        refusal = QStringLiteral("User not found by userId=%1.").arg(request.targetUserId());
    QByteArray token(WebApiAccessTokenLength, Qt::Uninitialized);
    if (refusal.isEmpty()
        && RAND_bytes(reinterpret_cast<unsigned char *>(token.data()), int(token.size())) != 1)
        refusal = QStringLiteral("No token could be made.");
    if (refusal.isEmpty()
        && !database.setWebApiAccessTokenHash(request.targetUserId(),
                                              QCryptographicHash::hash(token, QCryptographicHash::Sha256)))
        refusal = QStringLiteral("The token could not be stored.");
    if (!refusal.isEmpty()) {
        logRefusal(context, request, refusal);
        context.reply(csp::RenewWebApiAccessTokenResponse(request.requestId(), QByteArray()));
        return;
    }
    qInfo().noquote() << "Web API access token of user" << request.targetUserId() << "renewed by connection"
                      << context.connection.name();
    context.reply(csp::RenewWebApiAccessTokenResponse(request.requestId(), token));
}

} // namespace ombrix_server_impl
