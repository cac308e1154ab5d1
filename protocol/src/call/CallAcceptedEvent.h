/*
 * Tells of an accepted call with the ids of the room, the callee and the caller, sent as three
 * Int64 elements without a request id.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A callee accepted the call of a caller in a room.
class CallAcceptedEvent : public Message<CallAcceptedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(CallAcceptedEvent)

public:
    CallAcceptedEvent() = default;
    CallAcceptedEvent(qint64 roomId, qint64 calleeUserId, qint64 callerUserId)
        : Message(false), m_roomId(roomId), m_calleeUserId(calleeUserId), m_callerUserId(callerUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 calleeUserId() const { return m_calleeUserId; }
    qint64 callerUserId() const { return m_callerUserId; }

    // The three rows share one codec, so an order that differs between sender and receiver would
    // pass the read and mix up the ids.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_calleeUserId, Int64),
        OMBRIX_FIELD(m_callerUserId, Int64))

private:
    qint64 m_roomId = 0;
    qint64 m_calleeUserId = 0;
    qint64 m_callerUserId = 0;
};

} // namespace client_server_protocol
