/*
 * Lists the callees whose dialing in a room is to be withdrawn, and answers with a response of
 * request id and error only.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Withdraws the dialing of the callees of a room.
class CancelOutgoingDialingRequest : public Message<CancelOutgoingDialingRequest, Request>
{
    OMBRIX_MESSAGE(CancelOutgoingDialingRequest)

public:
    CancelOutgoingDialingRequest() = default;
    CancelOutgoingDialingRequest(int requestId, qint64 roomId, const FlatSet<qint64> &calleeUserIds)
        : Message(requestId), m_roomId(roomId), m_calleeUserIds(calleeUserIds)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &calleeUserIds() const { return m_calleeUserIds; }

    // The callees form one list element however many they are: with the request id and the room id
    // in front, {7, 9} makes three elements in all, not four.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_calleeUserIds, IdSet))

private:
    qint64 m_roomId = 0;
    FlatSet<qint64> m_calleeUserIds;
};

class CancelOutgoingDialingResponse : public Message<CancelOutgoingDialingResponse, Response>
{
    OMBRIX_MESSAGE(CancelOutgoingDialingResponse)

public:
    using Message::Message;
    CancelOutgoingDialingResponse() = default;
};

} // namespace client_server_protocol
