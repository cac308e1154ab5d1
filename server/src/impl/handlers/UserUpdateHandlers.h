#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class ForceUserToChangeItsPasswordRequest;
class RenewWebApiAccessTokenRequest;
class SetUserAdminRoleRequest;
class SetUserNameRequest;
class SetUserPasswordRequest;
class SetUserProfileFieldsRequest;
class SetUserStatusRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

class ServerCore;

// Tells the user, those sharing a room with him and the logged-in active administrators
// that the user's data changed.
void announceUserChange(ServerCore &core, qint64 userId);

// Changes of one account. The server decides for the session's user: an active
// administrator is an Active user with the administrator flag. Every change reaches the
// user, those sharing a room with him and the administrators by a data sync event;
// suspending, deleting or resetting the password ends the user's sessions.
void handleSetUserName(HandlerContext &context, const client_server_protocol::SetUserNameRequest &request);
void handleSetUserPassword(HandlerContext &context, const client_server_protocol::SetUserPasswordRequest &request);
void handleSetUserProfileFields(HandlerContext &context,
                                const client_server_protocol::SetUserProfileFieldsRequest &request);
void handleSetUserAdminRole(HandlerContext &context, const client_server_protocol::SetUserAdminRoleRequest &request);
void handleSetUserStatus(HandlerContext &context, const client_server_protocol::SetUserStatusRequest &request);
void handleForceUserToChangeItsPassword(HandlerContext &context,
                                        const client_server_protocol::ForceUserToChangeItsPasswordRequest &request);
// A refusal is an empty token: the response has no error field.
void handleRenewWebApiAccessToken(HandlerContext &context,
                                  const client_server_protocol::RenewWebApiAccessTokenRequest &request);

} // namespace ombrix_server_impl
