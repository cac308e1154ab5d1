#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to an AcceptInviteRequest: only its ResponseError.
class AcceptInviteResponse : public Message<AcceptInviteResponse, Response>
{
    OMBRIX_MESSAGE(AcceptInviteResponse)

public:
    using Message::Message;
    AcceptInviteResponse() = default;
};

} // namespace client_server_protocol
