#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class ClearChatHistoryRequest;
class ClonePublicRoomRequest;
class CreatePrivateRoomRequest;
class CreatePublicRoomRequest;
class DeleteRoomRequest;
class RenamePublicRoomRequest;
class SetAutoAddNewUsersToRoomRequest;
class SetCanUsersSelfAddToRoomRequest;
class SetCanUsersSelfRemoveFromRoomRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The room family: creating, cloning, renaming and deleting rooms, clearing their
// history and their three membership settings. A public room's moderators and the
// administrators manage it; the creator of a group chat becomes its moderator; two users
// share at most one private room. Everyone whose rooms or memberships changed is told to
// synchronise again.
void handleCreatePublicRoom(HandlerContext &context, const client_server_protocol::CreatePublicRoomRequest &request);
void handleCreatePrivateRoom(HandlerContext &context, const client_server_protocol::CreatePrivateRoomRequest &request);
void handleRenamePublicRoom(HandlerContext &context, const client_server_protocol::RenamePublicRoomRequest &request);
void handleDeleteRoom(HandlerContext &context, const client_server_protocol::DeleteRoomRequest &request);
void handleClonePublicRoom(HandlerContext &context, const client_server_protocol::ClonePublicRoomRequest &request);
// Removes the top-level messages created within the request's range (by the server's
// clock for an age) with their comments and attachments.
void handleClearChatHistory(HandlerContext &context, const client_server_protocol::ClearChatHistoryRequest &request);
void handleSetAutoAddNewUsersToRoom(HandlerContext &context,
                                    const client_server_protocol::SetAutoAddNewUsersToRoomRequest &request);
void handleSetCanUsersSelfAddToRoom(HandlerContext &context,
                                    const client_server_protocol::SetCanUsersSelfAddToRoomRequest &request);
void handleSetCanUsersSelfRemoveFromRoom(HandlerContext &context,
                                         const client_server_protocol::SetCanUsersSelfRemoveFromRoomRequest &request);

} // namespace ombrix_server_impl
