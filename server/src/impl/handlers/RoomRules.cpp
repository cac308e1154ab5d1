/*
 * Holds the room checks and notices that handlers share. Access and moderator counts are read from
 * the database at each call, while member sets come from the core.
 */
#include "impl/handlers/RoomRules.h"

#include "DataSyncRequiredEvent.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"

namespace ombrix_server_impl {

RoomAccess roomAccess(HandlerContext &context, qint64 roomId)
{
    ServerDatabase &database = context.core.database();
    RoomAccess access;
    access.isAdministrator = database.findUser(context.connection.userId()).isAdmin();
    access.relation = database.findRelation(context.connection.userId(), roomId);
    // For anyone else the room stays empty, so callers cannot tell a hidden room from a missing
    // one.
    if (access.isMember() || access.isAdministrator)
        access.room = database.findRoom(roomId);
    return access;
}

// Returns the trimmed name, or an empty string with the reason in refusal, which must not be null.
QString checkedRoomName(const QString &name, QString *refusal)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        *refusal = QStringLiteral("The room name is empty.");
        return QString();
    }
    // Measured after trimming and in UTF-16 units, so an emoji can count as two.
    if (trimmed.size() > MaxRoomNameLength) {
        *refusal = QStringLiteral("The room name is %1 characters long; at most %2 are allowed.")
                       .arg(trimmed.size())
                       .arg(MaxRoomNameLength);
        return QString();
    }
    return trimmed;
}

int moderatorCount(HandlerContext &context, qint64 roomId)
{
    int count = 0;
    for (const UserToRoomRelation &relation : context.core.database().relationsOfRooms(FlatSet<qint64>{roomId})) {
        if (relation.properties().isModerator())
            ++count;
    }
    return count;
}

void announceDataChange(HandlerContext &context, const FlatSet<qint64> &userIds)
{
    context.core.sendToUsers(userIds, client_server_protocol::DataSyncRequiredEvent(false));
}

// Turns the core's members into the set that announceDataChange takes.
FlatSet<qint64> roomMemberSet(HandlerContext &context, qint64 roomId)
{
    FlatSet<qint64> members;
    for (const qint64 userId : context.core.roomMembers(roomId))
        members.insert(userId);
    return members;
}

} // namespace ombrix_server_impl
