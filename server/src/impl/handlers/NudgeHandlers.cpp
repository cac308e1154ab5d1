/*
 * Checks a nudge and sends it out to the users named in it. Everything is tested before the first
 * event leaves, so a nudge reaches its whole list or is refused. The tests run from the request's
 * size through the sender's membership and right to the membership of each target.
 */
#include "impl/handlers/NudgeHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

void handleSendNudge(HandlerContext &context, const csp::SendNudgeRequest &request)
{
    const qint64 roomId = request.roomId();
    // An empty list is refused too, and the upper limit also bounds the loop of membership lookups
    // below.
    if (request.userIds().isEmpty() || request.userIds().size() > MaxIdsPerRequest) {
        refuseRequest(context, request, QStringLiteral("Nudge 1 to %1 users per request.").arg(MaxIdsPerRequest));
        return;
    }
    if (!context.core.isRoomMember(context.connection.userId(), roomId)) {
        refuseRequest(context, request, QStringLiteral("Not a member of room %1.").arg(roomId));
        return;
    }
    // requireRoomPermission() has sent the refusal itself when it returns false.
    if (!requireRoomPermission(context, request, roomId, RoomPermissionKey::CanSendNudge))
        return;
    // A single outsider refuses the whole request, and the text names the first one found.
    for (const qint64 userId : request.userIds()) {
        if (!context.core.isRoomMember(userId, roomId)) {
            refuseRequest(context, request,
                          QStringLiteral("User %1 is not a member of room %2.").arg(userId).arg(roomId));
            return;
        }
    }
    context.reply(csp::SendNudgeResponse(request.requestId(), csp::ResponseError()));
    context.core.sendToUsers(request.userIds(), csp::NudgeEvent(roomId, context.connection.userId()));
}

} // namespace ombrix_server_impl
