/*
 * Carries a room id and whether self-removal is to be allowed there, paired with a reply that adds
 * no fields of its own. It has the same shape as the self-add request, and the message type is
 * what tells the two settings apart.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Sets whether members may remove themselves from a room.
class SetCanUsersSelfRemoveFromRoomRequest : public Message<SetCanUsersSelfRemoveFromRoomRequest, Request>
{
    OMBRIX_MESSAGE(SetCanUsersSelfRemoveFromRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetCanUsersSelfRemoveFromRoomRequest() = default;
    SetCanUsersSelfRemoveFromRoomRequest(int requestId, qint64 roomId, bool canUsersSelfRemoveFromRoom)
        : Message(requestId), m_roomId(roomId), m_canUsersSelfRemoveFromRoom(canUsersSelfRemoveFromRoom)
    {
    }

    qint64 roomId() const { return m_roomId; }
    bool canUsersSelfRemoveFromRoom() const { return m_canUsersSelfRemoveFromRoom; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_canUsersSelfRemoveFromRoom, Bool))

private:
    qint64 m_roomId = 0;
    bool m_canUsersSelfRemoveFromRoom = false;
};

// Holds neither the room id nor the flag, so a sender that needs them on the answer has to keep
// them with the request id.
class SetCanUsersSelfRemoveFromRoomResponse : public Message<SetCanUsersSelfRemoveFromRoomResponse, Response>
{
    OMBRIX_MESSAGE(SetCanUsersSelfRemoveFromRoomResponse)

public:
    using Message::Message;
    SetCanUsersSelfRemoveFromRoomResponse() = default;
};

} // namespace client_server_protocol
