#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetUserPushNotificationOptionsRequest: only its ResponseError.
class SetUserPushNotificationOptionsResponse : public Message<SetUserPushNotificationOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SetUserPushNotificationOptionsResponse)

public:
    using Message::Message;
    SetUserPushNotificationOptionsResponse() = default;
};

} // namespace client_server_protocol
