#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the picture of a room unless the client's copy, last modified at the given
// time (-1 when the client holds none), is current.
class RoomPictureRequest : public Message<RoomPictureRequest, Request>
{
    OMBRIX_MESSAGE(RoomPictureRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    RoomPictureRequest() = default;
    RoomPictureRequest(int requestId, qint64 roomId, qint64 roomPictureLastModifiedUtcMillis)
        : Message(requestId), m_roomId(roomId), m_roomPictureLastModifiedUtcMillis(roomPictureLastModifiedUtcMillis)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 roomPictureLastModifiedUtcMillis() const { return m_roomPictureLastModifiedUtcMillis; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64).withLabel("roomId()"),
        OMBRIX_FIELD(m_roomPictureLastModifiedUtcMillis, Int64).withLabel("roomPictureLastModifiedUtcMillis()"))

private:
    qint64 m_roomId = -1;
    qint64 m_roomPictureLastModifiedUtcMillis = 0;
};

} // namespace client_server_protocol
