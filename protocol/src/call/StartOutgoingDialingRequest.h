/*
 * Asks for the callees of a room to be dialed, and answers with a response made of a request id
 * and an error.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Starts dialing the callees of a room.
class StartOutgoingDialingRequest : public Message<StartOutgoingDialingRequest, Request>
{
    // Sets kType from the class name; the fields match CancelOutgoingDialingRequest in type and
    // order, so the type alone tells the two apart.
    OMBRIX_MESSAGE(StartOutgoingDialingRequest)

public:
    StartOutgoingDialingRequest() = default;
    StartOutgoingDialingRequest(int requestId, qint64 roomId, const FlatSet<qint64> &calleeUserIds)
        : Message(requestId), m_roomId(roomId), m_calleeUserIds(calleeUserIds)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &calleeUserIds() const { return m_calleeUserIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_calleeUserIds, IdSet))

private:
    qint64 m_roomId = 0;
    FlatSet<qint64> m_calleeUserIds;
};

class StartOutgoingDialingResponse : public Message<StartOutgoingDialingResponse, Response>
{
    OMBRIX_MESSAGE(StartOutgoingDialingResponse)

public:
    using Message::Message;
    // fromArgs needs this constructor for the message it fills and for the null one it returns on
    // failure.
    StartOutgoingDialingResponse() = default;
};

} // namespace client_server_protocol
