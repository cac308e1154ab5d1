#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the server's checksum over the pictures of the rooms.
class RoomPicturesChecksumRequest : public Message<RoomPicturesChecksumRequest, Request>
{
    OMBRIX_MESSAGE(RoomPicturesChecksumRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    using Message::Message;
    RoomPicturesChecksumRequest() = default;
};

} // namespace client_server_protocol
