#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Fetches the basic permissions of all private rooms.
class BasicPrivateRoomPermissionsRequest : public Message<BasicPrivateRoomPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(BasicPrivateRoomPermissionsRequest)

public:
    using Message::Message;
    BasicPrivateRoomPermissionsRequest() = default;
};

} // namespace client_server_protocol
