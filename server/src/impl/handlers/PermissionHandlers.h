#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class SetBasicGlobalPermissionsRequest;
class SetBasicPrivateRoomPermissionsRequest;
class SetBasicPublicRoomPermissionsRequest;
class SetPersonalGlobalPermissionsRequest;
class SetPersonalRoomPermissionsRequest;
class SetSpecificRoomPermissionsRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The basic layers: set by active administrators, announced to every session.
void handleSetBasicGlobalPermissions(HandlerContext &context,
                                     const client_server_protocol::SetBasicGlobalPermissionsRequest &request);
void handleSetBasicPublicRoomPermissions(HandlerContext &context,
                                         const client_server_protocol::SetBasicPublicRoomPermissionsRequest &request);
void handleSetBasicPrivateRoomPermissions(HandlerContext &context,
                                          const client_server_protocol::SetBasicPrivateRoomPermissionsRequest &request);
// The personal and room layers, followed by a data sync of the users whose data changed.
void handleSetPersonalGlobalPermissions(HandlerContext &context,
                                        const client_server_protocol::SetPersonalGlobalPermissionsRequest &request);
void handleSetSpecificRoomPermissions(HandlerContext &context,
                                      const client_server_protocol::SetSpecificRoomPermissionsRequest &request);
void handleSetPersonalRoomPermissions(HandlerContext &context,
                                      const client_server_protocol::SetPersonalRoomPermissionsRequest &request);

} // namespace ombrix_server_impl
