#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the server's web API and web client switches.
class WebClientOptionsRequest : public Message<WebClientOptionsRequest, Request>
{
    OMBRIX_MESSAGE(WebClientOptionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    WebClientOptionsRequest() = default;
    explicit WebClientOptionsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
