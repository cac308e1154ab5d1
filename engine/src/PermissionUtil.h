#pragma once

#include "GlobalPermissions.h"
#include "RoomPermissions.h"

class Engine;

// A user's effective permissions: the server's basic layer, a public room's own layer
// and the user's personal layers resolved into Granted or Denied, made consistent.
class PermissionUtil
{
public:
    PermissionUtil() = delete;

    static GlobalPermissions finalPersonalGlobalPermissions(qint64 userId, Engine *engine);
    static RoomPermissions finalPersonalRoomPermissions(qint64 userId, qint64 roomId, Engine *engine);

    // Inherited becomes Denied, and a denied permission denies the ones that build on it.
    static GlobalPermissions consistentForPermissionWatchers(const GlobalPermissions &permissions);
    static RoomPermissions consistentForPermissionWatchers(const RoomPermissions &permissions);
};
