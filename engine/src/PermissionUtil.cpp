/*
 * Collects the inputs for a user's effective permissions from the engines and leaves the resolving
 * to EffectivePermissions. Any missing user or room, or a user who is not Active, ends in a full
 * denial before the layers are read.
 */
#include "PermissionUtil.h"

#include "EffectivePermissions.h"
#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

GlobalPermissions PermissionUtil::finalPersonalGlobalPermissions(qint64 userId, Engine *engine)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    // Status is checked before anything else, so even an admin is denied everything while not
    // Active.
    if (user.isNull() || user.status() != UserStatus::Active)
        return GlobalPermissions::allDenied();
    return EffectivePermissions::finalGlobal(user, engine->serverPropertyEngine()->basicGlobalPermissions());
}

RoomPermissions PermissionUtil::finalPersonalRoomPermissions(qint64 userId, qint64 roomId, Engine *engine)
{
    // Looked up in this order, each only when the one before was found.
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull() || user.status() != UserStatus::Active)
        return RoomPermissions::allDenied();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        return RoomPermissions::allDenied();
    const UserToRoomRelation relation =
        engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    // For a non-member or an admin both basic layers are passed as default values, and the server
    // properties are not read.
    if (relation.isNull() || user.isAdmin())
        return EffectivePermissions::finalRoom(user, room, relation, RoomPermissions(), RoomPermissions());
    ServerPropertyEngine *properties = engine->serverPropertyEngine();
    // The fourth argument is the basic layer for public rooms and the fifth the one for private
    // rooms. Only the one matching the room is filled; any type other than Private counts as
    // public.
    return room.roomType() == RoomType::Private
        ? EffectivePermissions::finalRoom(user, room, relation, RoomPermissions(),
                                          properties->basicPrivateRoomPermissions())
        : EffectivePermissions::finalRoom(user, room, relation, properties->basicPublicRoomPermissions(),
                                          RoomPermissions());
}

GlobalPermissions PermissionUtil::consistentForPermissionWatchers(const GlobalPermissions &permissions)
{
    return EffectivePermissions::consistent(permissions);
}

RoomPermissions PermissionUtil::consistentForPermissionWatchers(const RoomPermissions &permissions)
{
    return EffectivePermissions::consistent(permissions);
}
