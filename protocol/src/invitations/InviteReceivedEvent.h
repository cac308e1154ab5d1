/*
 * Carries the room and the sender of a new invitation as two 64-bit ids.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The user was invited to a room by the sender.
class InviteReceivedEvent : public Message<InviteReceivedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(InviteReceivedEvent)

public:
    InviteReceivedEvent() = default;
    InviteReceivedEvent(qint64 roomId, qint64 senderUserId)
        : Message(false), m_roomId(roomId), m_senderUserId(senderUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 senderUserId() const { return m_senderUserId; }

    // Room first, then sender, on the wire; the sending and receiving sides must share this order,
    // as the types alone cannot reveal a swap.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_senderUserId, Int64))

private:
    qint64 m_roomId = 0;
    qint64 m_senderUserId = 0;
};

} // namespace client_server_protocol
