#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class AddUserToPublicRoomsRequest;
class CreateUserRequest;
class ImportUsersRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// New accounts, for active administrators only. A created user joins the group chats
// that take new users automatically; an import is checked record by record first and
// stored in one transaction, or not at all. Logged-in clients that see users are told
// to synchronise again.
void handleCreateUser(HandlerContext &context, const client_server_protocol::CreateUserRequest &request);
void handleImportUsers(HandlerContext &context, const client_server_protocol::ImportUsersRequest &request);
// Adds a user to those of the group chats that the sender manages (an administrator all,
// a moderator his own) and answers the ids of the rooms it joined.
void handleAddUserToPublicRooms(HandlerContext &context,
                                const client_server_protocol::AddUserToPublicRoomsRequest &request);

} // namespace ombrix_server_impl
