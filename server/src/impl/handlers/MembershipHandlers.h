#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class AddUserToPublicRoomRequest;
class RemoveUserFromPublicRoomRequest;
class SetPublicRoomModeratorRequest;
class SetRoomArchivedRequest;
class SetRoomNotificationsMutedRequest;
class SetRoomPinnedRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The membership family. A user joins a group chat by itself only where the room allows
// it, leaves only where the room allows it (its moderators always may), and adds, removes,
// promotes or demotes others only as the room's moderator or an administrator; a group
// chat keeps at least one moderator. Pin, archive and mute change the sender's own
// membership only. Old and new members are told to synchronise again.
void handleAddUserToPublicRoom(HandlerContext &context,
                               const client_server_protocol::AddUserToPublicRoomRequest &request);
void handleRemoveUserFromPublicRoom(HandlerContext &context,
                                    const client_server_protocol::RemoveUserFromPublicRoomRequest &request);
void handleSetPublicRoomModerator(HandlerContext &context,
                                  const client_server_protocol::SetPublicRoomModeratorRequest &request);
void handleSetRoomArchived(HandlerContext &context, const client_server_protocol::SetRoomArchivedRequest &request);
void handleSetRoomPinned(HandlerContext &context, const client_server_protocol::SetRoomPinnedRequest &request);
void handleSetRoomNotificationsMuted(HandlerContext &context,
                                     const client_server_protocol::SetRoomNotificationsMutedRequest &request);

} // namespace ombrix_server_impl
