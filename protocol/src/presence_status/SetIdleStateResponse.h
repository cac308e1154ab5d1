#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetIdleStateRequest: only its ResponseError.
class SetIdleStateResponse : public Message<SetIdleStateResponse, Response>
{
    OMBRIX_MESSAGE(SetIdleStateResponse)

public:
    using Message::Message;
    SetIdleStateResponse() = default;
};

} // namespace client_server_protocol
