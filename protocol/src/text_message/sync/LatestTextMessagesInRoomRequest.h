/*
 * Carries a room, a lower id bound and a limit, the query that LatestTextMessagesInRoomResponse
 * answers. Unset values are 0.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the latest text messages of a room above a given id, at most a given number.
class LatestTextMessagesInRoomRequest : public Message<LatestTextMessagesInRoomRequest, Request>
{
    OMBRIX_MESSAGE(LatestTextMessagesInRoomRequest)

public:
    LatestTextMessagesInRoomRequest() = default;
    LatestTextMessagesInRoomRequest(int requestId, qint64 roomId, qint64 greaterThanTextMessageId,
                                    int maxTextMessagesLimit)
        : Message(requestId), m_roomId(roomId), m_greaterThanTextMessageId(greaterThanTextMessageId),
          m_maxTextMessagesLimit(maxTextMessagesLimit)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 greaterThanTextMessageId() const { return m_greaterThanTextMessageId; }
    int maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }

    // The order here is the order on the wire. Exchanging the two ids would still read without an
    // error, since both are Int64, but would give the bound as the room, so both ends have to keep
    // the same order.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_greaterThanTextMessageId, Int64),
        OMBRIX_FIELD(m_maxTextMessagesLimit, Int32))

private:
    qint64 m_roomId = 0;
    qint64 m_greaterThanTextMessageId = 0;
    int m_maxTextMessagesLimit = 0;
};

} // namespace client_server_protocol
