#pragma once

#include "GlobalPermissions.h"
#include "RoomPermissions.h"
#include "UserList.h"
#include "impl/MessageHandlerTable.h"

namespace ombrix_server_impl {

class ServerDatabase;

// The three basic layers, kept as server properties. A new server grants everything;
// a stored value that does not read back denies everything (and is logged).
GlobalPermissions basicGlobalPermissions(ServerDatabase &database);
RoomPermissions basicPublicRoomPermissions(ServerDatabase &database);
RoomPermissions basicPrivateRoomPermissions(ServerDatabase &database);
bool setBasicGlobalPermissions(ServerDatabase &database, const GlobalPermissions &permissions);
bool setBasicPublicRoomPermissions(ServerDatabase &database, const RoomPermissions &permissions);
bool setBasicPrivateRoomPermissions(ServerDatabase &database, const RoomPermissions &permissions);

// A user's effective permissions, resolved as the clients' rules resolve them.
GlobalPermissions finalGlobalPermissions(ServerDatabase &database, qint64 userId);
RoomPermissions finalRoomPermissions(ServerDatabase &database, qint64 userId, qint64 roomId);

// The session user's effective permission; refuses the message when it is denied.
bool requireGlobalPermission(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                             GlobalPermissionKey key);
bool requireRoomPermission(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                           qint64 roomId, RoomPermissionKey key);
// The member of a pair of room permissions for the main thread or for a discussion.
RoomPermissionKey threadKey(bool inDiscussion, RoomPermissionKey mainThread, RoomPermissionKey discussion);

// The users as the viewer may see them: other users' personal details cleared unless the
// viewer may see them.
UserList withPersonalDetailsFor(ServerDatabase &database, qint64 viewerId, const QList<User> &users);

// The reason given with every refusal by a permission.
QString permissionDeniedText();

} // namespace ombrix_server_impl
