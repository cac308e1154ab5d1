#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class SendNudgeRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// Nudges users of a room on behalf of the session's user; the sender and every nudged
// user must be members of the room.
void handleSendNudge(HandlerContext &context, const client_server_protocol::SendNudgeRequest &request);

} // namespace ombrix_server_impl
