/*
 * Carries a room id and whether self-adding is to be allowed there, paired with a reply that adds
 * no fields of its own. Self-removal has its own request, so either setting can be changed without
 * stating the other.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Sets whether users may add themselves to a room.
class SetCanUsersSelfAddToRoomRequest : public Message<SetCanUsersSelfAddToRoomRequest, Request>
{
    OMBRIX_MESSAGE(SetCanUsersSelfAddToRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetCanUsersSelfAddToRoomRequest() = default;
    // A bool and a qint64 convert to each other silently, so swapping the last two arguments would
    // still compile.
    SetCanUsersSelfAddToRoomRequest(int requestId, qint64 roomId, bool canUsersSelfAddToRoom)
        : Message(requestId), m_roomId(roomId), m_canUsersSelfAddToRoom(canUsersSelfAddToRoom)
    {
    }

    qint64 roomId() const { return m_roomId; }
    bool canUsersSelfAddToRoom() const { return m_canUsersSelfAddToRoom; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_canUsersSelfAddToRoom, Bool))

private:
    qint64 m_roomId = 0;
    bool m_canUsersSelfAddToRoom = false;
};

class SetCanUsersSelfAddToRoomResponse : public Message<SetCanUsersSelfAddToRoomResponse, Response>
{
    OMBRIX_MESSAGE(SetCanUsersSelfAddToRoomResponse)

public:
    using Message::Message;
    SetCanUsersSelfAddToRoomResponse() = default;
};

} // namespace client_server_protocol
