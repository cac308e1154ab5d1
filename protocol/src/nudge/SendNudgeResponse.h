#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SendNudgeRequest: only its ResponseError.
class SendNudgeResponse : public Message<SendNudgeResponse, Response>
{
    OMBRIX_MESSAGE(SendNudgeResponse)

public:
    using Message::Message;
    SendNudgeResponse() = default;
};

} // namespace client_server_protocol
