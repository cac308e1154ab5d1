/*
 * Ends a call named by room and caller for a stated reason, and answers with a response that adds
 * no fields to the request id and error.
 */
#pragma once

#include "call/CallEndReason.h"
#include "core/Message.h"

namespace client_server_protocol {

// Declines an incoming call or hangs up; the caller id names the call.
class EndCallRequest : public Message<EndCallRequest, Request>
{
    OMBRIX_MESSAGE(EndCallRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestText;

    EndCallRequest() = default;
    EndCallRequest(int requestId, qint64 roomId, qint64 callerUserId, CallEndReason callEndReason)
        : Message(requestId), m_roomId(roomId), m_callerUserId(callerUserId), m_callEndReason(callEndReason)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 callerUserId() const { return m_callerUserId; }
    CallEndReason callEndReason() const { return m_callEndReason; }

    // byName() changes the debug text alone, giving an entry m_callEndReason.name(); the wire
    // carries the reason's Int8 number.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_callerUserId, Int64),
        OMBRIX_FIELD(m_callEndReason, Enum<CallEndReason>).byName())

private:
    qint64 m_roomId = 0;
    qint64 m_callerUserId = 0;
    // Starts as Unknown through the default argument of CallEndReason's constructor.
    CallEndReason m_callEndReason;
};

class EndCallResponse : public Message<EndCallResponse, Response>
{
    OMBRIX_MESSAGE(EndCallResponse)

public:
    using Message::Message;
    EndCallResponse() = default;
};

} // namespace client_server_protocol
