#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes the server give itself a new unique server id.
class ResetServerIdRequest : public Message<ResetServerIdRequest, Request>
{
    OMBRIX_MESSAGE(ResetServerIdRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    ResetServerIdRequest() = default;
    explicit ResetServerIdRequest(int requestId) : Message(requestId) {}
};

class ResetServerIdResponse : public Message<ResetServerIdResponse, Response>
{
    OMBRIX_MESSAGE(ResetServerIdResponse)

public:
    using Message::Message;
    ResetServerIdResponse() = default;
};

} // namespace client_server_protocol
