/*
 * Announces an incoming dialing by the ids of the room and the caller, sent as two Int64 elements.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A caller started dialing this user in a room.
class IncomingDialingStartedEvent : public Message<IncomingDialingStartedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(IncomingDialingStartedEvent)

public:
    IncomingDialingStartedEvent() = default;
    // Message(false) marks the event as not null; the default constructor gives the null one.
    IncomingDialingStartedEvent(qint64 roomId, qint64 callerUserId)
        : Message(false), m_roomId(roomId), m_callerUserId(callerUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 callerUserId() const { return m_callerUserId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_callerUserId, Int64))

private:
    qint64 m_roomId = 0;
    qint64 m_callerUserId = 0;
};

} // namespace client_server_protocol
