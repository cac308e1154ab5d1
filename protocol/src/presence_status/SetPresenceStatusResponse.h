#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetPresenceStatusRequest: only its ResponseError.
class SetPresenceStatusResponse : public Message<SetPresenceStatusResponse, Response>
{
    OMBRIX_MESSAGE(SetPresenceStatusResponse)

public:
    using Message::Message;
    SetPresenceStatusResponse() = default;
};

} // namespace client_server_protocol
