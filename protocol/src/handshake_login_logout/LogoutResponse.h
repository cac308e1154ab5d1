#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a LogoutRequest: only its ResponseError.
class LogoutResponse : public Message<LogoutResponse, Response>
{
    OMBRIX_MESSAGE(LogoutResponse)

public:
    using Message::Message;
    LogoutResponse() = default;
};

} // namespace client_server_protocol
