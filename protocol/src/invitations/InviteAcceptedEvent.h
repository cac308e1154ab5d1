/*
 * Carries the room and the recipient of an accepted invitation as two 64-bit ids.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The recipient accepted the invitation to a room.
class InviteAcceptedEvent : public Message<InviteAcceptedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(InviteAcceptedEvent)

public:
    InviteAcceptedEvent() = default;
    InviteAcceptedEvent(qint64 roomId, qint64 recipientUserId)
        : Message(false), m_roomId(roomId), m_recipientUserId(recipientUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 recipientUserId() const { return m_recipientUserId; }

    // The order listed here is the wire order. Both fields are Int64, so swapping them would still
    // decode but exchange the two ids.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_recipientUserId, Int64))

private:
    qint64 m_roomId = 0;
    qint64 m_recipientUserId = 0;
};

} // namespace client_server_protocol
