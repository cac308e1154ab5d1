/*
 * Carries out the requests that create, clone, rename, delete and clear rooms and change their
 * membership settings. Work on an existing room starts in managedRoom, which either yields the
 * room or has already sent the refusal, so a handler just returns when no room is found. After
 * that a handler validates the input, writes to the database, replies, and tells the affected
 * users to synchronise. The core's member cache must be dropped when a room is created or deleted,
 * and attachment files are removed only once the database deletion has succeeded.
 */
#include "impl/handlers/RoomHandlers.h"

#include "impl/ClientConnection.h"
#include "impl/LogText.h"
#include "impl/ServerCore.h"
#include "impl/handlers/AttachmentHandlers.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "impl/handlers/RoomRules.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/ClonePublicRoomResponse.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"

#include <QDebug>

#include <limits>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// Serves both a room that does not exist and one the user has no access to, because roomAccess
// leaves the room out in either case.
QString noRoom(qint64 roomId)
{
    return QStringLiteral("No room %1.").arg(roomId);
}

// The room as the session's user may manage it; otherwise refuses the request with the
// request's own response and returns an access without a room.
template<typename Response>
RoomAccess managedRoom(HandlerContext &context, const csp::Request &request, qint64 roomId, bool publicOnly)
{
    // The checks run from existence over the room's kind to the user's rights, and the first that
    // fails gives the reason. Deleting and clearing pass publicOnly as false, so for them a
    // private room goes straight on to mayManage.
    RoomAccess access = roomAccess(context, roomId);
    QString refusal;
    if (!access.isFound())
        refusal = noRoom(roomId);
    else if (publicOnly && !access.isPublic())
        refusal = QStringLiteral("Room %1 is no group chat.").arg(roomId);
    else if (!access.mayManage())
        refusal = QStringLiteral("Only a moderator of the room or an administrator may do this.");
    if (refusal.isEmpty())
        return access;
    // The reply is sent here, and the empty access returned after it makes isFound false. Callers
    // must then return without replying, or the request would be answered twice.
    refuseWithResponse<Response>(context, request, refusal);
    return RoomAccess();
}

// The three membership settings of a room, one row each.
enum class RoomSetting { AutoAddNewUsers, CanUsersSelfAdd, CanUsersSelfRemove };

// Pairs each enumerator with its property. A new setting needs a case here and an argument in
// withSetting.
bool settingOf(const RoomProperties &properties, RoomSetting setting)
{
    switch (setting) {
    case RoomSetting::AutoAddNewUsers:
        return properties.autoAddNewUsersToThisRoom();
    case RoomSetting::CanUsersSelfAdd:
        return properties.canUserSelfAddToThisRoom();
    case RoomSetting::CanUsersSelfRemove:
        return properties.canUserSelfRemoveFromThisRoom();
    }
    // Reached only by a value outside the enumerators.
    return false;
}

// Rebuilds the whole property set with one value replaced. For CanUsersSelfAdd and true on stored
// values true, false, false, pick gives the stored true, the new true and the stored false. The
// room's specific permissions are carried over as they are.
RoomProperties withSetting(const RoomProperties &properties, RoomSetting setting, bool value)
{
    const auto pick = [&](RoomSetting row) { return row == setting ? value : settingOf(properties, row); };
    // The last three arguments are all bool, so swapping two of them would compile and store the
    // wrong settings.
    return RoomProperties(properties.specificRoomPermissions(), pick(RoomSetting::AutoAddNewUsers),
                          pick(RoomSetting::CanUsersSelfAdd), pick(RoomSetting::CanUsersSelfRemove));
}

// The shared path of the three setting requests. Response is named by the caller because it cannot
// be deduced from the arguments, while Request can.
template<typename Response, typename Request>
void changeRoomSetting(HandlerContext &context, const Request &request, RoomSetting setting, bool value)
{
    const RoomAccess access = managedRoom<Response>(context, request, request.roomId(), true);
    if (!access.isFound())
        return;
    // Setting a value the room already has is a success that writes nothing and makes no client
    // synchronise.
    if (settingOf(access.room.properties(), setting) != value) {
        if (!context.core.database().setRoomProperties(request.roomId(),
                                                       withSetting(access.room.properties(), setting, value),
                                                       context.core.nowUtcInMillis())) {
            refuseWithResponse<Response>(context, request, QStringLiteral("The room could not be stored."));
            return;
        }
        announceDataChange(context, roomMemberSet(context, request.roomId()));
    }
    context.reply(Response(request.requestId(), csp::ResponseError()));
}

// The creation times that a clearing of the history selects, on the server's clock.
TimeRange clearedRange(const csp::ClearChatHistoryRequest &request, qint64 nowUtcInMillis)
{
    const qint64 age = request.olderThanInMillis();
    // An age of -1 means that no age was given, and the request's own time range is taken
    // unchanged.
    if (age == -1)
        return request.topLevelTextMessageCreatedTimeRange();
    // The end is now minus the age: with now at 1000000 and an age of 600000 the range runs from 0
    // to 400000.
    qint64 end = 0;
    // qSubOverflow returns true when the difference does not fit, and the end is then set to the
    // limit it ran past. A hugely negative age pushes the end beyond the largest value, so it
    // becomes that maximum; a positive age can only run past the minimum.
    if (qSubOverflow(nowUtcInMillis, age, &end))
        end = age > 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return TimeRange(0, end);
}

} // namespace

void handleCreatePublicRoom(HandlerContext &context, const csp::CreatePublicRoomRequest &request)
{
    // Anything but Granted refuses, so a state that is merely not denied does not suffice.
    if (finalGlobalPermissions(context.core.database(), me(context)).canCreatePublicRoom() != PermissionState::Granted) {
        refuseWithResponse<csp::CreatePublicRoomResponse>(context, request, permissionDeniedText());
        return;
    }
    QString refusal;
    const QString name = checkedRoomName(request.roomName(), &refusal);
    // An empty result means that checkedRoomName has filled in the refusal. Otherwise the trimmed
    // name is the one to store, not the name in the request.
    if (name.isEmpty()) {
        refuseWithResponse<csp::CreatePublicRoomResponse>(context, request, refusal);
        return;
    }
    // The list pairs each user id with a moderator flag. The creator is the only member at first,
    // and so the only user told of the new room below.
    const qint64 roomId = context.core.database().createRoom(RoomType::Public, name, RoomProperties(),
                                                             {{me(context), true}}, context.core.nowUtcInMillis());
    // createRoom reports failure by a negative id, which must not reach the client as a room.
    if (roomId < 0) {
        refuseWithResponse<csp::CreatePublicRoomResponse>(context, request, QStringLiteral("The room could not be created."));
        return;
    }
    // A cache of members may hold the id from a request that came before the room.
    context.core.forgetRoomMembers(roomId);
    qInfo().noquote() << "User" << me(context) << "created group chat" << roomId << quotedForLog(name);
    context.reply(csp::CreatePublicRoomResponse(request.requestId(), roomId));
    announceDataChange(context, FlatSet<qint64>{me(context)});
}

void handleCreatePrivateRoom(HandlerContext &context, const csp::CreatePrivateRoomRequest &request)
{
    ServerDatabase &database = context.core.database();
    // Ruled out first, since the room needs two different, existing users. Both cases share one
    // refusal text.
    if (request.userId() == me(context) || database.findUser(request.userId()).isNull()) {
        refuseWithResponse<csp::CreatePrivateRoomResponse>(
            context, request, QStringLiteral("No other user %1 for a private chat.").arg(request.userId()));
        return;
    }
    // Comes before the search for an existing room, so a user without this permission is refused
    // even if the two already share one.
    if (finalGlobalPermissions(database, me(context)).canCreatePrivateRoom() != PermissionState::Granted) {
        refuseWithResponse<csp::CreatePrivateRoomResponse>(context, request, permissionDeniedText());
        return;
    }
    // Two users share one private room: asking again gives the one they have.
    const Room existing = database.findPrivateRoom(me(context), request.userId());
    // Nothing was changed, so the existing id is returned without an announcement.
    if (!existing.isNull()) {
        context.reply(csp::CreatePrivateRoomResponse(request.requestId(), existing.roomId()));
        return;
    }
    // A private room has no name of its own, and neither of its two members is a moderator.
    const qint64 roomId = database.createRoom(RoomType::Private, QString(), RoomProperties(),
                                              {{me(context), false}, {request.userId(), false}},
                                              context.core.nowUtcInMillis());
    if (roomId < 0) {
        refuseWithResponse<csp::CreatePrivateRoomResponse>(context, request, QStringLiteral("The room could not be created."));
        return;
    }
    // Needed for the same reason as with a new group chat: members cached for this id before the
    // room existed would be wrong now.
    context.core.forgetRoomMembers(roomId);
    qInfo().noquote() << "User" << me(context) << "created private chat" << roomId << "with user" << request.userId();
    context.reply(csp::CreatePrivateRoomResponse(request.requestId(), roomId));
    announceDataChange(context, FlatSet<qint64>{me(context), request.userId()});
}

// Renaming changes no membership, so the cached members stay valid and name the users to tell.
void handleRenamePublicRoom(HandlerContext &context, const csp::RenamePublicRoomRequest &request)
{
    const RoomAccess access = managedRoom<csp::RenamePublicRoomResponse>(context, request, request.roomId(), true);
    if (!access.isFound())
        return;
    QString refusal;
    const QString name = checkedRoomName(request.roomName(), &refusal);
    if (name.isEmpty()) {
        refuseWithResponse<csp::RenamePublicRoomResponse>(context, request, refusal);
        return;
    }
    if (!context.core.database().renameRoom(request.roomId(), name, context.core.nowUtcInMillis())) {
        refuseWithResponse<csp::RenamePublicRoomResponse>(context, request, QStringLiteral("The room could not be stored."));
        return;
    }
    qInfo().noquote() << "User" << me(context) << "renamed group chat" << request.roomId() << "to" << quotedForLog(name);
    context.reply(csp::RenamePublicRoomResponse(request.requestId(), csp::ResponseError()));
    announceDataChange(context, roomMemberSet(context, request.roomId()));
}

void handleDeleteRoom(HandlerContext &context, const csp::DeleteRoomRequest &request)
{
    const RoomAccess access = managedRoom<csp::DeleteRoomResponse>(context, request, request.roomId(), false);
    if (!access.isFound())
        return;
    ServerDatabase &database = context.core.database();
    // Members and attachment ids are collected before the deletion, because afterwards the room
    // can no longer supply them.
    const FlatSet<qint64> members = roomMemberSet(context, request.roomId());
    const FlatSet<qint64> attachmentIds = database.attachmentIdsOfRoom(request.roomId());
    if (!database.deleteRoom(request.roomId())) {
        refuseWithResponse<csp::DeleteRoomResponse>(context, request, QStringLiteral("The room could not be deleted."));
        return;
    }
    // Only after the database has let go of the room are the cache and the files cleared. If the
    // deletion fails, the handler has returned above and the room keeps its files.
    context.core.forgetRoomMembers(request.roomId());
    for (const qint64 attachmentId : attachmentIds)
        removeAttachmentFiles(context.core, attachmentId);
    qInfo().noquote() << "User" << me(context) << "deleted room" << request.roomId()
                      << quotedForLog(access.room.roomName());
    context.reply(csp::DeleteRoomResponse(request.requestId(), csp::ResponseError()));
    // Uses the set saved before the deletion; asking for the members now would miss the people who
    // lost the room.
    announceDataChange(context, members);
}

void handleClonePublicRoom(HandlerContext &context, const csp::ClonePublicRoomRequest &request)
{
    const RoomAccess access =
        managedRoom<csp::ClonePublicRoomResponse>(context, request, request.roomIdToBeCloned(), true);
    if (!access.isFound())
        return;
    QString refusal;
    const QString name = checkedRoomName(request.clonedRoomName(), &refusal);
    if (name.isEmpty()) {
        refuseWithResponse<csp::ClonePublicRoomResponse>(context, request, refusal);
        return;
    }
    // Managing the source room is not enough: the copy is a new group chat and needs the
    // permission to create one.
    if (finalGlobalPermissions(context.core.database(), me(context)).canCreatePublicRoom() != PermissionState::Granted) {
        refuseWithResponse<csp::ClonePublicRoomResponse>(context, request, permissionDeniedText());
        return;
    }
    // The members with their roles; whoever clones moderates the copy.
    QList<std::pair<qint64, bool>> members;
    // Kept beside the list to find out whether the cloning user is a member, and to name the users
    // to tell at the end.
    FlatSet<qint64> memberIds;
    for (const UserToRoomRelation &relation :
         context.core.database().relationsOfRooms(FlatSet<qint64>{request.roomIdToBeCloned()})) {
        // If user 2 clones a room with moderator 1 and plain members 2 and 3, the list becomes 1
        // true, 2 true, 3 false.
        members.append({relation.userId(), relation.properties().isModerator() || relation.userId() == me(context)});
        memberIds.insert(relation.userId());
    }
    // An administrator can manage a room without belonging to it. The loop has not added such a
    // user, who joins the copy here as a moderator.
    if (!memberIds.contains(me(context))) {
        members.append({me(context), true});
        memberIds.insert(me(context));
    }
    // The source's specific permissions and three membership settings go along through its
    // properties. The source id is not passed, so its messages stay behind.
    const qint64 roomId = context.core.database().createRoom(RoomType::Public, name, access.room.properties(),
                                                             members, context.core.nowUtcInMillis());
    if (roomId < 0) {
        refuseWithResponse<csp::ClonePublicRoomResponse>(context, request, QStringLiteral("The room could not be created."));
        return;
    }
    context.core.forgetRoomMembers(roomId);
    qInfo().noquote() << "User" << me(context) << "cloned group chat" << request.roomIdToBeCloned() << "as" << roomId
                      << quotedForLog(name);
    context.reply(csp::ClonePublicRoomResponse(request.requestId(), roomId));
    announceDataChange(context, memberIds);
}

void handleClearChatHistory(HandlerContext &context, const csp::ClearChatHistoryRequest &request)
{
    const RoomAccess access = managedRoom<csp::ClearChatHistoryResponse>(context, request, request.roomId(), false);
    if (!access.isFound())
        return;
    const TimeRange range = clearedRange(request, context.core.nowUtcInMillis());
    ServerDatabase &database = context.core.database();
    const FlatSet<qint64> messageIds =
        database.topLevelTextMessageIdsCreatedIn(request.roomId(), range.fromUtcInMillis(), range.toUtcInMillis());
    qint64 deleted = 0;
    // With no message in the range, nothing is deleted or announced, yet the request still
    // succeeds.
    if (!messageIds.isEmpty()) {
        // Comparing the room's attachments before and after shows which ones the deletion removed.
        // With 5, 6 and 7 before and 6 after, the files of 5 and 7 go, while 6 still belongs to a
        // remaining message.
        const FlatSet<qint64> attachmentsBefore = database.attachmentIdsOfRoom(request.roomId());
        deleted = database.deleteTextMessagesWithComments(request.roomId(), messageIds);
        // A negative count is a failure; returning here leaves all attachment files in place.
        if (deleted < 0) {
            refuseWithResponse<csp::ClearChatHistoryResponse>(context, request,
                                                              QStringLiteral("The history could not be cleared."));
            return;
        }
        const FlatSet<qint64> attachmentsAfter = database.attachmentIdsOfRoom(request.roomId());
        for (const qint64 attachmentId : attachmentsBefore) {
            if (!attachmentsAfter.contains(attachmentId))
                removeAttachmentFiles(context.core, attachmentId);
        }
    }
    qInfo().noquote() << "User" << me(context) << "cleared" << deleted << "text messages of room" << request.roomId();
    context.reply(csp::ClearChatHistoryResponse(request.requestId(), csp::ResponseError()));
    // Clients need to synchronise only if something was removed.
    if (deleted > 0)
        announceDataChange(context, roomMemberSet(context, request.roomId()));
}

void handleSetAutoAddNewUsersToRoom(HandlerContext &context, const csp::SetAutoAddNewUsersToRoomRequest &request)
{
    // The response type and the RoomSetting must name the same setting, as in the two handlers
    // below; the compiler does not check that they match.
    changeRoomSetting<csp::SetAutoAddNewUsersToRoomResponse>(context, request, RoomSetting::AutoAddNewUsers,
                                                             request.autoAddNewUsersToRoom());
}

void handleSetCanUsersSelfAddToRoom(HandlerContext &context, const csp::SetCanUsersSelfAddToRoomRequest &request)
{
    changeRoomSetting<csp::SetCanUsersSelfAddToRoomResponse>(context, request, RoomSetting::CanUsersSelfAdd,
                                                             request.canUsersSelfAddToRoom());
}

void handleSetCanUsersSelfRemoveFromRoom(HandlerContext &context,
                                         const csp::SetCanUsersSelfRemoveFromRoomRequest &request)
{
    changeRoomSetting<csp::SetCanUsersSelfRemoveFromRoomResponse>(context, request, RoomSetting::CanUsersSelfRemove,
                                                                  request.canUsersSelfRemoveFromRoom());
}

} // namespace ombrix_server_impl
