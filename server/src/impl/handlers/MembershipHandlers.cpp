/*
 * Changes who belongs to a group chat, who moderates it, and the flags a user keeps on a
 * membership. The handlers for group chats first resolve the room through groupChat(), then check
 * rights, then the state of the membership, and only then write. The flag handlers share
 * changeOwnFlag(), which needs no more than the sender's own membership. Each failed step sends
 * its own refusal and ends the request. After a change the affected members are told through
 * announceDataChange(), and where somebody joins or leaves, the core's remembered member list is
 * dropped first.
 */
#include "impl/handlers/MembershipHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/RoomRules.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// Shared by adding, removing and promoting, so that a missing right reads the same in all three.
const QString OnlyModerators = QStringLiteral("Only a moderator of the room or an administrator may do this.");
// Used both when a moderator leaves or is removed and when one is demoted.
const QString LastModerator = QStringLiteral("A group chat keeps at least one moderator.");

// The group chat of the request; otherwise refused.
template<typename Response>
RoomAccess groupChat(HandlerContext &context, const csp::Request &request, qint64 roomId)
{
    // An empty RoomAccess returned from here means the refusal has already been sent; callers test
    // isFound() and return without replying.
    RoomAccess access = roomAccess(context, roomId);
    // A group chat is known to outsiders as far as joining it goes; private rooms stay
    // hidden.
    if (!access.isFound()) {
        // Only the room is filled in. The rest of access stays as roomAccess() left it, so finding
        // the room this way gives an outsider no further rights, and mayManage() still decides
        // about those.
        const Room room = context.core.database().findRoom(roomId);
        if (!room.isNull() && room.roomType() == RoomType::Public)
            access.room = room;
    }
    // A private room hidden from the sender gives the same text as a room that does not exist, so
    // the answer does not reveal it.
    if (!access.isFound()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("No room %1.").arg(roomId));
        return RoomAccess();
    }
    // Reached only for a room that roomAccess() itself found, since the lookup above lets nothing
    // but public rooms through.
    if (!access.isPublic()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("Room %1 is no group chat.").arg(roomId));
        return RoomAccess();
    }
    return access;
}

// The sender's own membership flags, one row each.
enum class OwnFlag { Archived, Pinned, NotificationsMuted };

// Touches one flag and leaves the rest of the properties alone. It works on the caller's copy;
// nothing is stored until that copy is written back.
void setOwnFlag(UserToRoomRelationProperties *properties, OwnFlag flag, bool value)
{
    switch (flag) {
    case OwnFlag::Archived:
        properties->setArchived(value);
        break;
    case OwnFlag::Pinned:
        properties->setPinned(value);
        break;
    case OwnFlag::NotificationsMuted:
        properties->setNotificationsMuted(value);
        break;
    }
}

// Response comes first because it cannot be deduced and must be named by the caller, while Request
// follows from the argument. The room type is not looked at, so the flags work for private rooms
// as well as group chats.
template<typename Response, typename Request>
void changeOwnFlag(HandlerContext &context, const Request &request, OwnFlag flag, bool value)
{
    ServerDatabase &database = context.core.database();
    const UserToRoomRelation relation = database.findRelation(me(context), request.roomId());
    if (relation.isNull()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("No room %1.").arg(request.roomId()));
        return;
    }
    UserToRoomRelationProperties properties = relation.properties();
    setOwnFlag(&properties, flag, value);
    // Setting a flag to the value it already has is a success without a write or an announcement:
    // pinning a pinned room just gets the normal response.
    if (properties != relation.properties()) {
        if (!database.setRelationProperties(me(context), request.roomId(), properties)) {
            refuseWithResponse<Response>(context, request, QStringLiteral("The membership could not be stored."));
            return;
        }
        // The memberships of a room are part of every member's data.
        announceDataChange(context, roomMemberSet(context, request.roomId()));
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

} // namespace

// Adds the sender or another user to a group chat, and answers success only once the membership is
// stored.
void handleAddUserToPublicRoom(HandlerContext &context, const csp::AddUserToPublicRoomRequest &request)
{
    using Response = csp::AddUserToPublicRoomResponse;
    const RoomAccess access = groupChat<Response>(context, request, request.roomId());
    if (!access.isFound())
        return;
    ServerDatabase &database = context.core.database();
    const bool isSelf = request.userId() == me(context);
    // For oneself either the room's setting or the right to manage is enough; for others only the
    // right to manage counts. With self-adding switched off, a plain user is refused for their own
    // id, while one who may manage the room passes.
    if (isSelf ? !access.room.properties().canUserSelfAddToThisRoom() && !access.mayManage() : !access.mayManage()) {
        refuseWithResponse<Response>(context, request,
                                     isSelf ? QStringLiteral("This group chat does not let users add themselves.")
                                            : OnlyModerators);
        return;
    }
    // Rights are checked before this lookup, so a sender without them gets the same refusal
    // whether or not the user id exists.
    if (database.findUser(request.userId()).isNull()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("No user %1.").arg(request.userId()));
        return;
    }
    if (!database.findRelation(request.userId(), request.roomId()).isNull()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("The user is already in the group chat."));
        return;
    }
    if (!database.addMembership(request.userId(), request.roomId(), false)) {
        refuseWithResponse<Response>(context, request, QStringLiteral("The membership could not be stored."));
        return;
    }
    // Comes after the write and before the announcement, so that no member list from before the
    // change is used to pick who is told.
    context.core.forgetRoomMembers(request.roomId());
    qInfo().noquote() << "User" << me(context) << "added user" << request.userId() << "to room" << request.roomId();
    context.reply(Response(request.requestId(), csp::ResponseError()));
    announceDataChange(context, roomMemberSet(context, request.roomId()));
}

void handleRemoveUserFromPublicRoom(HandlerContext &context, const csp::RemoveUserFromPublicRoomRequest &request)
{
    using Response = csp::RemoveUserFromPublicRoomResponse;
    const RoomAccess access = groupChat<Response>(context, request, request.roomId());
    if (!access.isFound())
        return;
    ServerDatabase &database = context.core.database();
    const bool isSelf = request.userId() == me(context);
    // The same rule as for joining, but with the room's setting for leaving: a plain member may go
    // only if that is on, and removing others takes the right to manage.
    if (isSelf ? !access.room.properties().canUserSelfRemoveFromThisRoom() && !access.mayManage()
               : !access.mayManage()) {
        refuseWithResponse<Response>(context, request,
                                     isSelf ? QStringLiteral("This group chat does not let users leave it.")
                                            : OnlyModerators);
        return;
    }
    const UserToRoomRelation relation = database.findRelation(request.userId(), request.roomId());
    if (relation.isNull()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("The user is not in the group chat."));
        return;
    }
    // The count still includes the user about to go. With 1 moderator, 1 < 2 refuses; with 2, one
    // stays behind and the removal goes on. This holds for administrators too, as it is tested
    // apart from the rights.
    if (relation.properties().isModerator() && moderatorCount(context, request.roomId()) < 2) {
        refuseWithResponse<Response>(context, request, LastModerator);
        return;
    }
    // Taken before the removal, because afterwards the removed user would be missing from the set
    // and would never be told to synchronise.
    const FlatSet<qint64> membersBefore = roomMemberSet(context, request.roomId());
    if (!database.removeMembership(request.userId(), request.roomId())) {
        refuseWithResponse<Response>(context, request, QStringLiteral("The membership could not be removed."));
        return;
    }
    context.core.forgetRoomMembers(request.roomId());
    qInfo().noquote() << "User" << me(context) << "removed user" << request.userId() << "from room" << request.roomId();
    context.reply(Response(request.requestId(), csp::ResponseError()));
    announceDataChange(context, membersBefore);
}

void handleSetPublicRoomModerator(HandlerContext &context, const csp::SetPublicRoomModeratorRequest &request)
{
    using Response = csp::SetPublicRoomModeratorResponse;
    const RoomAccess access = groupChat<Response>(context, request, request.roomId());
    if (!access.isFound())
        return;
    // There is no exception for oneself here, unlike joining and leaving: even giving up one's own
    // role needs the right to manage.
    if (!access.mayManage()) {
        refuseWithResponse<Response>(context, request, OnlyModerators);
        return;
    }
    ServerDatabase &database = context.core.database();
    const UserToRoomRelation relation = database.findRelation(request.targetUserId(), request.roomId());
    if (relation.isNull()) {
        refuseWithResponse<Response>(context, request, QStringLiteral("The user is not in the group chat."));
        return;
    }
    // If the role is already as asked, the write, the log line and the announcement are skipped
    // and the request still succeeds.
    if (relation.properties().isModerator() != request.isModerator()) {
        // Only a demotion can use up the last moderator, so a promotion skips the count. Demoting
        // one of two passes, demoting the only one is refused.
        if (!request.isModerator() && moderatorCount(context, request.roomId()) < 2) {
            refuseWithResponse<Response>(context, request, LastModerator);
            return;
        }
        // The properties are stored as a whole, so the change starts from a copy of the present
        // ones; a fresh object would lose the user's pin, archive and mute flags.
        UserToRoomRelationProperties properties = relation.properties();
        properties.setModerator(request.isModerator());
        if (!database.setRelationProperties(request.targetUserId(), request.roomId(), properties)) {
            refuseWithResponse<Response>(context, request, QStringLiteral("The membership could not be stored."));
            return;
        }
        qInfo().noquote() << "User" << me(context) << (request.isModerator() ? "made" : "unmade") << "user"
                          << request.targetUserId() << "moderator of room" << request.roomId();
        announceDataChange(context, roomMemberSet(context, request.roomId()));
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

void handleSetRoomArchived(HandlerContext &context, const csp::SetRoomArchivedRequest &request)
{
    // The response type is named here because changeOwnFlag() uses it for refusals as well as for
    // success.
    changeOwnFlag<csp::SetRoomArchivedResponse>(context, request, OwnFlag::Archived, request.isRoomArchived());
}

void handleSetRoomPinned(HandlerContext &context, const csp::SetRoomPinnedRequest &request)
{
    changeOwnFlag<csp::SetRoomPinnedResponse>(context, request, OwnFlag::Pinned, request.isRoomPinned());
}

void handleSetRoomNotificationsMuted(HandlerContext &context, const csp::SetRoomNotificationsMutedRequest &request)
{
    changeOwnFlag<csp::SetRoomNotificationsMutedResponse>(context, request, OwnFlag::NotificationsMuted,
                                                          request.isRoomNotificationsMuted());
}

} // namespace ombrix_server_impl
