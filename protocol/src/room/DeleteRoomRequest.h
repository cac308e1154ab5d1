/*
 * Names a room to delete by its id, and pairs that request with a reply that adds no fields of its
 * own.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Deletes a room.
class DeleteRoomRequest : public Message<DeleteRoomRequest, Request>
{
    OMBRIX_MESSAGE(DeleteRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    DeleteRoomRequest() = default;
    DeleteRoomRequest(int requestId, qint64 roomId) : Message(requestId), m_roomId(roomId) {}

    qint64 roomId() const { return m_roomId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64))

private:
    qint64 m_roomId = 0;
};

// The outcome is told by the base's ResponseError; the room id is not repeated.
class DeleteRoomResponse : public Message<DeleteRoomResponse, Response>
{
    OMBRIX_MESSAGE(DeleteRoomResponse)

public:
    using Message::Message;
    // Declared separately because using Message::Message does not inherit the default constructor.
    DeleteRoomResponse() = default;
};

} // namespace client_server_protocol
