#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a DeleteUserSessionRequest: only its ResponseError.
class DeleteUserSessionResponse : public Message<DeleteUserSessionResponse, Response>
{
    OMBRIX_MESSAGE(DeleteUserSessionResponse)

public:
    using Message::Message;
    DeleteUserSessionResponse() = default;
};

} // namespace client_server_protocol
