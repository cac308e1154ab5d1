#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Ends the login of this connection's session.
class LogoutRequest : public Message<LogoutRequest, Request>
{
    OMBRIX_MESSAGE(LogoutRequest)

public:
    LogoutRequest() = default;
    explicit LogoutRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
