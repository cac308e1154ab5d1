#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SendInviteRequest: only its ResponseError.
class SendInviteResponse : public Message<SendInviteResponse, Response>
{
    OMBRIX_MESSAGE(SendInviteResponse)

public:
    using Message::Message;
    SendInviteResponse() = default;
};

} // namespace client_server_protocol
