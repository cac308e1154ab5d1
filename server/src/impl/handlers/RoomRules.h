#pragma once

#include "Room.h"
#include "UserToRoomRelation.h"
#include "impl/MessageHandlerTable.h"
#include "prime/FlatSet.h"

#include <QString>

namespace ombrix_server_impl {

// Longest room name, in UTF-16 units, as the clients' name field allows it.
constexpr qsizetype MaxRoomNameLength = 256;

// What the session's user is to a room: its member (with the relation), its moderator,
// an administrator. A room the user is neither member of nor administers is not found
// for it, so that its existence does not leak.
struct RoomAccess
{
    Room room;
    UserToRoomRelation relation;
    bool isAdministrator = false;

    bool isFound() const { return !room.isNull(); }
    bool isMember() const { return !relation.isNull(); }
    bool isPublic() const { return room.roomType() == RoomType::Public; }
    // Moderates a public room: its moderator or an administrator. Both members of a
    // private room manage it, which has no moderators.
    bool mayManage() const
    {
        if (isAdministrator)
            return true;
        return isPublic() ? relation.properties().isModerator() : isMember();
    }
};

RoomAccess roomAccess(HandlerContext &context, qint64 roomId);

// The name trimmed of blanks at both ends, or an empty string with the reason of its
// refusal (blank, or longer than MaxRoomNameLength).
QString checkedRoomName(const QString &name, QString *refusal);

// How many moderators the room has.
int moderatorCount(HandlerContext &context, qint64 roomId);

// Tells the users' sessions that their data changed, so that they synchronise again.
void announceDataChange(HandlerContext &context, const FlatSet<qint64> &userIds);
// The room's members as a set.
FlatSet<qint64> roomMemberSet(HandlerContext &context, qint64 roomId);

} // namespace ombrix_server_impl
