/*
 * Sets permissions on their layers: the basic ones for the whole server, the personal ones of a
 * user, those of a room and those of a user within a room. Each handler checks the sender's right,
 * writes to the database, replies and then tells the users concerned. The basic layers share
 * setBasicLayer() and send the new permissions in an event, whereas the other layers announce that
 * data has changed. The two room handlers both enter through editableRoom(), which decides who may
 * edit. How the layers combine into a final permission is not decided here.
 */
#include "impl/handlers/PermissionHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "impl/handlers/RoomRules.h"
#include "impl/handlers/UserUpdateHandlers.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// One basic layer: its store and its announcement. Only an active administrator sets it;
// every session hears the set now in force.
template<typename Response, typename ChangedEvent, typename Request, typename Permissions>
void setBasicLayer(HandlerContext &context, const Request &request, const Permissions &permissions,
                   bool (*store)(ServerDatabase &, const Permissions &), const char *what)
{
    // The right is tested before the store is touched, and the refusal uses the request's own
    // response type.
    if (!isSenderActiveAdmin(context)) {
        refuseWithResponse<Response>(context, request, QStringLiteral("Admin rights required"));
        return;
    }
    // The new set is not compared with the stored one, so sending the same permissions again
    // writes and announces them again.
    if (!store(context.core.database(), permissions)) {
        refuseWithResponse<Response>(context, request, QStringLiteral("The permissions could not be stored."));
        return;
    }
    // The text in what serves only this log line.
    qInfo().noquote() << "User" << me(context) << "set the" << what << "permissions";
    context.reply(Response(request.requestId(), csp::ResponseError()));
    // Sent only after the store has succeeded, so clients never hear of a set that is not in
    // force. The event goes to all logged-in users, the sender's own included.
    context.core.sendToUsers(context.core.loggedInUserIds(), ChangedEvent(permissions));
}

// A public room whose layers the session's user may edit: its moderator, or an active
// administrator who is a member of it. Refuses the request otherwise.
template<typename Response, typename Request>
RoomAccess editableRoom(HandlerContext &context, const Request &request, qint64 roomId)
{
    RoomAccess access = roomAccess(context, roomId);
    // Membership is needed even from an administrator. One who can see the room but does not
    // belong to it gets the same answer as for a room that does not exist.
    if (!access.isFound() || !access.isMember()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("No room %1.").arg(roomId));
        return RoomAccess();
    }
    // Private rooms take their rights from the basic private layer, so there is nothing to edit on
    // the room or on a membership in it.
    if (!access.isPublic()) {
        refuseWithResponse<Response>(context, request,
                                     QStringLiteral("A private room has no permissions of its own."));
        return RoomAccess();
    }
    // Both tests must hold: being known as administrator of the room's access is not enough if the
    // sender is not an active administrator now. A moderator needs neither.
    const bool byAdmin = access.isAdministrator && isSenderActiveAdmin(context);
    if (!byAdmin && !access.relation.properties().isModerator()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("Moderator or admin rights required"));
        return RoomAccess();
    }
    // The caller gets the access with its room filled in; after a refusal it gets an empty one and
    // must return without replying.
    return access;
}

} // namespace

void handleSetBasicGlobalPermissions(HandlerContext &context, const csp::SetBasicGlobalPermissionsRequest &request)
{
    // The response and event types are named because they cannot be deduced, while the type of the
    // permissions must agree between the request's value and the store function.
    setBasicLayer<csp::SetBasicGlobalPermissionsResponse, csp::BasicGlobalPermissionsChangedEvent>(
        context, request, request.basicGlobalPermissions(), &setBasicGlobalPermissions, "basic global");
}

void handleSetBasicPublicRoomPermissions(HandlerContext &context,
                                         const csp::SetBasicPublicRoomPermissionsRequest &request)
{
    // Both room layers use RoomPermissions, so the public and the private store function have the
    // same signature. Passing the wrong one would compile and overwrite the other layer.
    setBasicLayer<csp::SetBasicPublicRoomPermissionsResponse, csp::BasicPublicRoomPermissionsChangedEvent>(
        context, request, request.basicPublicRoomPermissions(), &setBasicPublicRoomPermissions,
        "basic group chat");
}

void handleSetBasicPrivateRoomPermissions(HandlerContext &context,
                                          const csp::SetBasicPrivateRoomPermissionsRequest &request)
{
    setBasicLayer<csp::SetBasicPrivateRoomPermissionsResponse, csp::BasicPrivateRoomPermissionsChangedEvent>(
        context, request, request.basicPrivateRoomPermissions(), &setBasicPrivateRoomPermissions,
        "basic private chat");
}

// Sets one user's personal layer; administrators only, and the target need not share a room with
// the sender.
void handleSetPersonalGlobalPermissions(HandlerContext &context,
                                        const csp::SetPersonalGlobalPermissionsRequest &request)
{
    using Response = csp::SetPersonalGlobalPermissionsResponse;
    if (!isSenderActiveAdmin(context)) {
        refuseWithResponse<Response>(context, request, QStringLiteral("Admin rights required"));
        return;
    }
    ServerDatabase &database = context.core.database();
    const User target = database.findUser(request.userId());
    if (target.isNull()) {
        refuseWithResponse<Response>(context, request,
                                     QStringLiteral("User not found by userId=%1.").arg(request.userId()));
        return;
    }
    // Unchanged permissions skip the write and the announcement and fall through to the plain
    // success at the end.
    if (target.properties().personalGlobalPermissions() != request.personalGlobalPermissions()) {
        // All properties of the user are written back together, so the change is made on a copy
        // that keeps the others.
        UserProperties properties = target.properties();
        properties.setPersonalGlobalPermissions(request.personalGlobalPermissions());
        if (!database.setUserProperties(request.userId(), properties, context.core.nowUtcInMillis())) {
            refuseWithResponse<Response>(context, request, QStringLiteral("The permissions could not be stored."));
            return;
        }
        qInfo().noquote() << "User" << me(context) << "set the personal permissions of user" << request.userId();
        context.reply(Response(request.requestId(), csp::ResponseError()));
        // The change belongs to the user rather than to a room, so it is announced by user id and
        // not to the members of one room.
        announceUserChange(context.core, request.userId());
        return;
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

void handleSetSpecificRoomPermissions(HandlerContext &context, const csp::SetSpecificRoomPermissionsRequest &request)
{
    using Response = csp::SetSpecificRoomPermissionsResponse;
    // A room that is not found means editableRoom() has already refused the request.
    const RoomAccess access = editableRoom<Response>(context, request, request.roomId());
    if (!access.isFound())
        return;
    const RoomProperties &stored = access.room.properties();
    if (stored.specificRoomPermissions() != request.specificRoomPermissions()) {
        // RoomProperties is built anew, so the three settings about adding and leaving are carried
        // over by hand. Any further property of a room has to be passed on here too, or changing
        // the permissions would reset it.
        const RoomProperties changed(request.specificRoomPermissions(), stored.autoAddNewUsersToThisRoom(),
                                     stored.canUserSelfAddToThisRoom(), stored.canUserSelfRemoveFromThisRoom());
        if (!context.core.database().setRoomProperties(request.roomId(), changed, context.core.nowUtcInMillis())) {
            refuseWithResponse<Response>(context, request, QStringLiteral("The room could not be stored."));
            return;
        }
        qInfo().noquote() << "User" << me(context) << "set the permissions of room" << request.roomId();
        context.reply(Response(request.requestId(), csp::ResponseError()));
        // The permissions of a room bear on all its members, so all of them are told.
        announceDataChange(context, roomMemberSet(context, request.roomId()));
        return;
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

void handleSetPersonalRoomPermissions(HandlerContext &context, const csp::SetPersonalRoomPermissionsRequest &request)
{
    using Response = csp::SetPersonalRoomPermissionsResponse;
    // The right is that of the sender over the room; the target's own role is not looked at, so a
    // moderator may also set the permissions of another moderator.
    const RoomAccess access = editableRoom<Response>(context, request, request.roomId());
    if (!access.isFound())
        return;
    ServerDatabase &database = context.core.database();
    // The permissions are kept on the membership itself, so without a membership there is no place
    // to store them.
    const UserToRoomRelation relation = database.findRelation(request.userId(), request.roomId());
    if (relation.isNull()) {
        refuseWithResponse<Response>(
            context, request,
            QStringLiteral("User %1 is no member of room %2.").arg(request.userId()).arg(request.roomId()));
        return;
    }
    if (relation.properties().personalRoomPermissions() != request.personalRoomPermissions()) {
        // Starts from the stored properties, so the target's moderator role and own flags survive
        // the write.
        UserToRoomRelationProperties properties = relation.properties();
        properties.setPersonalRoomPermissions(request.personalRoomPermissions());
        if (!database.setRelationProperties(request.userId(), request.roomId(), properties)) {
            refuseWithResponse<Response>(context, request, QStringLiteral("The membership could not be stored."));
            return;
        }
        qInfo().noquote() << "User" << me(context) << "set the permissions of user" << request.userId() << "in room"
                          << request.roomId();
        context.reply(Response(request.requestId(), csp::ResponseError()));
        // The memberships of a room are part of every member's data.
        announceDataChange(context, roomMemberSet(context, request.roomId()));
        return;
    }
    // Reached only when nothing had to change; the branch above sends its own response before it
    // announces.
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

} // namespace ombrix_server_impl
