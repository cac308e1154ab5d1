#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Fetches the basic permissions of all public rooms.
class BasicPublicRoomPermissionsRequest : public Message<BasicPublicRoomPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(BasicPublicRoomPermissionsRequest)

public:
    using Message::Message;
    BasicPublicRoomPermissionsRequest() = default;
};

} // namespace client_server_protocol
