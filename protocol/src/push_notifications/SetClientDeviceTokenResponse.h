#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetClientDeviceTokenRequest: only its ResponseError.
class SetClientDeviceTokenResponse : public Message<SetClientDeviceTokenResponse, Response>
{
    OMBRIX_MESSAGE(SetClientDeviceTokenResponse)

public:
    using Message::Message;
    SetClientDeviceTokenResponse() = default;
};

} // namespace client_server_protocol
