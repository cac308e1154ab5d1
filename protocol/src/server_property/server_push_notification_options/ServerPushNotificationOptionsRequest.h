#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the server's push notification options.
class ServerPushNotificationOptionsRequest : public Message<ServerPushNotificationOptionsRequest, Request>
{
    OMBRIX_MESSAGE(ServerPushNotificationOptionsRequest)

public:
    ServerPushNotificationOptionsRequest() = default;
    explicit ServerPushNotificationOptionsRequest(int requestId) : Message(requestId) {}
};

} // namespace client_server_protocol
