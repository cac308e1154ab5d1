/*
 * Declares the handlers for what a client asks about presence, sessions and basic settings. They
 * share one shape, a context and a constant request, and return nothing: success and refusal alike
 * are answered through the context.
 */
#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
// Forward declarations are enough because the handlers take requests by reference. A source that
// reads or builds a request has to include that request's own header.
class BasicGlobalPermissionsRequest;
class BasicPrivateRoomPermissionsRequest;
class BasicPublicRoomPermissionsRequest;
class DeleteUserSessionRequest;
class PingTimesRequest;
class PresenceStatusesRequest;
class SetIdleStateRequest;
class SetPresenceStatusRequest;
class SetUserPushNotificationOptionsRequest;
class SetUserSessionDiagnosticSettingsRequest;
class UserSessionInfosRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// Presence, the user's own sessions, per-session settings, the basic permissions and the
// ping times: what a client keeps current besides its data.
void handlePresenceStatuses(HandlerContext &context, const client_server_protocol::PresenceStatusesRequest &request);
void handleSetPresenceStatus(HandlerContext &context, const client_server_protocol::SetPresenceStatusRequest &request);
// Applies to the sending connection, whereas the chosen presence status applies to the user.
void handleSetIdleState(HandlerContext &context, const client_server_protocol::SetIdleStateRequest &request);
void handleUserSessionInfos(HandlerContext &context, const client_server_protocol::UserSessionInfosRequest &request);
// Ends a session named by its hash, which may be the one that sends the request.
void handleDeleteUserSession(HandlerContext &context, const client_server_protocol::DeleteUserSessionRequest &request);
void handleSetUserSessionDiagnosticSettings(
    HandlerContext &context, const client_server_protocol::SetUserSessionDiagnosticSettingsRequest &request);
void handleSetUserPushNotificationOptions(
    HandlerContext &context, const client_server_protocol::SetUserPushNotificationOptionsRequest &request);
// This and the next two return stored layers, not a user's effective permissions.
void handleBasicGlobalPermissions(HandlerContext &context,
                                  const client_server_protocol::BasicGlobalPermissionsRequest &request);
void handleBasicPublicRoomPermissions(HandlerContext &context,
                                      const client_server_protocol::BasicPublicRoomPermissionsRequest &request);
void handleBasicPrivateRoomPermissions(HandlerContext &context,
                                       const client_server_protocol::BasicPrivateRoomPermissionsRequest &request);
void handlePingTimes(HandlerContext &context, const client_server_protocol::PingTimesRequest &request);

} // namespace ombrix_server_impl
