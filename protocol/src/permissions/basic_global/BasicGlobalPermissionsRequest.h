#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Fetches the basic global permissions (common to all users).
class BasicGlobalPermissionsRequest : public Message<BasicGlobalPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(BasicGlobalPermissionsRequest)

public:
    using Message::Message;
    BasicGlobalPermissionsRequest() = default;
};

} // namespace client_server_protocol
