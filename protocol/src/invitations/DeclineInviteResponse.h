#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a DeclineInviteRequest: only its ResponseError.
class DeclineInviteResponse : public Message<DeclineInviteResponse, Response>
{
    OMBRIX_MESSAGE(DeclineInviteResponse)

public:
    using Message::Message;
    DeclineInviteResponse() = default;
};

} // namespace client_server_protocol
