/*
 * Reports the end of a call or dialing with the room, the user who ended it, the reason and the
 * caller, all through the field table.
 */
#pragma once

#include "call/CallEndReason.h"
#include "core/Message.h"

namespace client_server_protocol {

// A party ended a call or a dialing in a room; the reason stands before the caller id.
class CallEndedEvent : public Message<CallEndedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(CallEndedEvent)

public:
    CallEndedEvent() = default;
    CallEndedEvent(qint64 roomId, qint64 callEnderUserId, CallEndReason callEndReason, qint64 callerUserId)
        : Message(false)
        , m_roomId(roomId)
        , m_callEnderUserId(callEnderUserId)
        , m_callEndReason(callEndReason)
        , m_callerUserId(callerUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 callEnderUserId() const { return m_callEnderUserId; }
    CallEndReason callEndReason() const { return m_callEndReason; }
    qint64 callerUserId() const { return m_callerUserId; }

    // EndCallRequest puts the reason last, so the two tables are not interchangeable. A reason
    // number without an enumerator, such as 2, does not fail the read: it arrives as Unknown.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_callEnderUserId, Int64),
        OMBRIX_FIELD(m_callEndReason, Enum<CallEndReason>).byName(),
        OMBRIX_FIELD(m_callerUserId, Int64))

private:
    qint64 m_roomId = 0;
    qint64 m_callEnderUserId = 0;
    CallEndReason m_callEndReason;
    qint64 m_callerUserId = 0;
};

} // namespace client_server_protocol
