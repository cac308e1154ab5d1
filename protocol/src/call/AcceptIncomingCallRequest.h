/*
 * Names a call by room id and caller id in a request, and answers it with a response that carries
 * just the request id and an error.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Accepts the call of a caller in a room.
class AcceptIncomingCallRequest : public Message<AcceptIncomingCallRequest, Request>
{
    OMBRIX_MESSAGE(AcceptIncomingCallRequest)

public:
    // Request::toString gives the first entry of the debug text, replacing the default m_isNull
    // and requestId() entries.
    static constexpr unsigned kDebugHead = DebugHead::RequestText;

    AcceptIncomingCallRequest() = default;
    AcceptIncomingCallRequest(int requestId, qint64 roomId, qint64 callerUserId)
        : Message(requestId), m_roomId(roomId), m_callerUserId(callerUserId)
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

// Declares no field table, so Message walks an empty one.
class AcceptIncomingCallResponse : public Message<AcceptIncomingCallResponse, Response>
{
    OMBRIX_MESSAGE(AcceptIncomingCallResponse)

public:
    using Message::Message;
    AcceptIncomingCallResponse() = default;
};

} // namespace client_server_protocol
