#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Tells the server that the user became idle or is active again.
class SetIdleStateRequest : public Message<SetIdleStateRequest, Request>
{
    OMBRIX_MESSAGE(SetIdleStateRequest)

public:
    SetIdleStateRequest() = default;
    SetIdleStateRequest(int requestId, bool isIdleState) : Message(requestId), m_isIdleState(isIdleState) {}

    bool isIdleState() const { return m_isIdleState; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_isIdleState, Bool))

private:
    bool m_isIdleState = false;
};

} // namespace client_server_protocol
