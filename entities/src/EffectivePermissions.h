#pragma once

#include "GlobalPermissions.h"
#include "RoomPermissions.h"

class Room;
class User;
class UserToRoomRelation;

// The permission layers of one user resolved into Granted or Denied, over entity values:
// the server's basic layers, a public room's own layer and the user's personal layers,
// then made consistent. The client's rules and the server decide by the same functions.
class EffectivePermissions
{
public:
    EffectivePermissions() = delete;

    // A null or inactive user gets nothing, an active administrator everything.
    static GlobalPermissions finalGlobal(const User &user, const GlobalPermissions &basicGlobal);
    // A null relation (no member) gets nothing, even an administrator. In a private room
    // only the basic private layer counts; a moderator of a public room only the basic
    // public one.
    static RoomPermissions finalRoom(const User &user, const Room &room, const UserToRoomRelation &relation,
                                     const RoomPermissions &basicPublicRoom, const RoomPermissions &basicPrivateRoom);

    // Inherited becomes Denied, and a denied permission denies the ones that build on it.
    static GlobalPermissions consistent(const GlobalPermissions &permissions);
    static RoomPermissions consistent(const RoomPermissions &permissions);
};
