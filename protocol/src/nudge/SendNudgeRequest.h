/*
 * Carries a room id and the set of user ids to nudge, under the request id given to the base.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server to nudge users of a room.
class SendNudgeRequest : public Message<SendNudgeRequest, Request>
{
    OMBRIX_MESSAGE(SendNudgeRequest)

public:
    SendNudgeRequest() = default;
    SendNudgeRequest(int requestId, qint64 roomId, const FlatSet<qint64> &userIds)
        : Message(requestId), m_roomId(roomId), m_userIds(userIds)
    {
    }

    qint64 roomId() const { return m_roomId; }
    // Returns a reference into the message, so it is valid only while the message lives.
    const FlatSet<qint64> &userIds() const { return m_userIds; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_userIds, IdSet))

private:
    qint64 m_roomId = 0;
    FlatSet<qint64> m_userIds;
};

} // namespace client_server_protocol
