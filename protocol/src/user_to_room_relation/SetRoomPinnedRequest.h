#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Pins a room for the sending user, or unpins it.
// The flag is read only from a list of exactly three elements; any other length reads
// as false.
class SetRoomPinnedRequest : public Message<SetRoomPinnedRequest, Request>
{
    OMBRIX_MESSAGE(SetRoomPinnedRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetRoomPinnedRequest() = default;
    SetRoomPinnedRequest(int requestId, qint64 roomId, bool isRoomPinned)
        : Message(requestId), m_roomId(roomId), m_isRoomPinned(isRoomPinned)
    {
    }

    qint64 roomId() const { return m_roomId; }
    bool isRoomPinned() const { return m_isRoomPinned; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_isRoomPinned, Bool).whenSizeIs(3).orElse(false))

private:
    qint64 m_roomId = 0;
    bool m_isRoomPinned = false;
};

class SetRoomPinnedResponse : public Message<SetRoomPinnedResponse, Response>
{
    OMBRIX_MESSAGE(SetRoomPinnedResponse)

public:
    using Message::Message;
    SetRoomPinnedResponse() = default;
};

} // namespace client_server_protocol
