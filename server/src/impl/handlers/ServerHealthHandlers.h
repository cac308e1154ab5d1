#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class ServerHealthRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// One health sample with the server's version, protocol range, uptime and counts; for
// administrators only.
void handleServerHealth(HandlerContext &context, const client_server_protocol::ServerHealthRequest &request);

} // namespace ombrix_server_impl
