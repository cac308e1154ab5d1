/*
 * Answers a client's requests about presence, sessions, settings of its own connection, the basic
 * permission layers and ping times. Each handler checks the request, reads or changes state
 * through the server core or the sender's connection, and replies under the request's id. Presence
 * is chosen for the user, while idleness, diagnostic settings and push options are set on the one
 * connection that sent the request. Where a change can reach further than the sender, the reply is
 * given before the change is made.
 */
#include "impl/handlers/PresenceAndSessionHandlers.h"

#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetIdleStateResponse.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "presence_status/SetPresenceStatusResponse.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"
#include "push_notifications/SetUserPushNotificationOptionsResponse.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/DeleteUserSessionResponse.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_session/UserSessionInfosResponse.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;


// An empty id list asks for everyone visible, a filled one for just those ids. Ids the user may
// not see are left out of the answer without an error, so a client has to expect fewer entries
// than it asked for.
void handlePresenceStatuses(HandlerContext &context, const csp::PresenceStatusesRequest &request)
{
    // Counted before the database is touched. A list of exactly MaxIdsPerRequest ids still passes,
    // and repeated ids count each time.
    if (request.userIds().size() > MaxIdsPerRequest) {
        refuseRequest(context, request, QStringLiteral("At most %1 ids per request.").arg(MaxIdsPerRequest));
        return;
    }
    ServerDatabase &database = context.core.database();
    QMap<qint64, PresenceStatus> statuses;
    if (request.userIds().isEmpty()) {
        // Everybody the user may see.
        for (const qint64 userId : database.usersToRoomsChart(me(context)).userIdToLastModifiedPairs().entityIds())
            statuses.insert(userId, context.core.presenceOf(userId));
    } else {
        // The map is keyed by user id, so an id sent twice gives one entry: 4, 7, 4 answers for 4
        // and 7 if both are visible.
        for (const qint64 userId : request.userIds()) {
            if (database.canSeeUser(me(context), userId))
                statuses.insert(userId, context.core.presenceOf(userId));
        }
    }
    context.reply(csp::PresenceStatusesResponse(request.requestId(), statuses));
}

void handleSetPresenceStatus(HandlerContext &context, const csp::SetPresenceStatusRequest &request)
{
    // Offline is what the server says of a user without sessions; no client chooses it.
    const PresenceStatus status = request.presenceStatus();
    if (!status.isLoggedIn()) {
        refuseRequest(context, request, QStringLiteral("Presence status %1 cannot be chosen.").arg(status.name()));
        return;
    }
    // The reply comes first, so whatever the core sends out because of the new status follows the
    // response to the request.
    context.reply(csp::SetPresenceStatusResponse(request.requestId(), csp::ResponseError()));
    context.core.setChosenPresence(me(context), status);
}

// Idleness belongs to the connection, hence the pointer instead of the user id: one session of a
// user can be idle while another is not.
void handleSetIdleState(HandlerContext &context, const csp::SetIdleStateRequest &request)
{
    context.reply(csp::SetIdleStateResponse(request.requestId(), csp::ResponseError()));
    context.core.setIdle(&context.connection, request.isIdleState());
}

void handleUserSessionInfos(HandlerContext &context, const csp::UserSessionInfosRequest &request)
{
    // Sessions are the user's own business; an administrator may look at anybody's.
    if (request.userId() != me(context) && !context.core.database().findUser(me(context)).isAdmin()) {
        // This refusal is built by hand, with its own log line, because the response also carries
        // the user id asked for and a list, here empty.
        const QString reason = QStringLiteral("Sessions of another user are not shown.");
        qInfo().noquote() << "Connection" << context.connection.name() << "sent" << request.type().name()
                          << "refused:" << reason;
        context.reply(csp::UserSessionInfosResponse(request.requestId(), csp::ResponseError(reason), request.userId(),
                                                    UserSessionInfoList()));
        return;
    }
    QList<UserSessionInfo> infos;
    for (const ClientConnection *session : context.core.sessionsOf(request.userId())) {
        // A connection that has not finished its login is no session to show yet and is skipped.
        if (session->isLoggedIn())
            infos.append(session->userSessionInfo());
    }
    context.reply(csp::UserSessionInfosResponse(request.requestId(), csp::ResponseError(), request.userId(),
                                                UserSessionInfoList(infos)));
}

void handleDeleteUserSession(HandlerContext &context, const csp::DeleteUserSessionRequest &request)
{
    ClientConnection *session = context.core.sessionByHash(request.userSessionIdHash());
    // An unknown hash and another user's session get the same refusal, so the answer does not tell
    // which of the two it was. Administrators have no exception here, unlike when sessions are
    // listed.
    if (!session || session->userId() != me(context)) {
        refuseRequest(context, request, QStringLiteral("No such session of the user."));
        return;
    }
    // Must stay ahead of the close: the session to end can be the very connection that asked, and
    // a reply after closing it would come too late.
    context.reply(csp::DeleteUserSessionResponse(request.requestId(), csp::ResponseError()));
    session->close(QStringLiteral("session ended by its user on connection %1").arg(context.connection.name()));
}

void handleSetUserSessionDiagnosticSettings(HandlerContext &context,
                                            const csp::SetUserSessionDiagnosticSettingsRequest &request)
{
    // Stored on this connection alone, so the user's other sessions keep their own settings.
    context.connection.setDiagnosticSettings(request.userSessionDiagnosticSettings());
    context.reply(csp::SetUserSessionDiagnosticSettingsResponse(request.requestId(), csp::ResponseError()));
}

void handleSetUserPushNotificationOptions(HandlerContext &context,
                                          const csp::SetUserPushNotificationOptionsRequest &request)
{
    context.connection.setPushNotificationOptions(request.userPushNotificationOptions());
    context.reply(csp::SetUserPushNotificationOptionsResponse(request.requestId(), csp::ResponseError()));
}

// The basic layers as stored (see PermissionRules).
void handleBasicGlobalPermissions(HandlerContext &context, const csp::BasicGlobalPermissionsRequest &request)
{
    // This is the raw layer and not what the user may do in the end, which finalGlobalPermissions
    // resolves. It is read anew for each request, so a changed layer shows in the next answer.
    context.reply(csp::BasicGlobalPermissionsResponse(request.requestId(), basicGlobalPermissions(context.core.database())));
}

void handleBasicPublicRoomPermissions(HandlerContext &context, const csp::BasicPublicRoomPermissionsRequest &request)
{
    context.reply(csp::BasicPublicRoomPermissionsResponse(request.requestId(), basicPublicRoomPermissions(context.core.database())));
}

void handleBasicPrivateRoomPermissions(HandlerContext &context, const csp::BasicPrivateRoomPermissionsRequest &request)
{
    context.reply(csp::BasicPrivateRoomPermissionsResponse(request.requestId(), basicPrivateRoomPermissions(context.core.database())));
}

// A default PingTimes still goes out under the request's id, so the client's request is completed.
void handlePingTimes(HandlerContext &context, const csp::PingTimesRequest &request)
{
    // The server measures no round trips of its own.
    context.reply(csp::PingTimesResponse(request.requestId(), PingTimes()));
}

} // namespace ombrix_server_impl
