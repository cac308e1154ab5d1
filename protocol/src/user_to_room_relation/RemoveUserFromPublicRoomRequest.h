/*
 * Pairs a request that names one user and one room with its answer, which adds nothing to the base
 * response.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Removes a member from a public room.
class RemoveUserFromPublicRoomRequest : public Message<RemoveUserFromPublicRoomRequest, Request>
{
    OMBRIX_MESSAGE(RemoveUserFromPublicRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    RemoveUserFromPublicRoomRequest() = default;
    // The user id comes before the room id; both have the same type, so a swapped call would
    // compile.
    RemoveUserFromPublicRoomRequest(int requestId, qint64 userId, qint64 roomId)
        : Message(requestId), m_userId(userId), m_roomId(roomId)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_roomId, Int64))

private:
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
};

// The server's answer, whose result is the inherited ResponseError alone.
class RemoveUserFromPublicRoomResponse : public Message<RemoveUserFromPublicRoomResponse, Response>
{
    OMBRIX_MESSAGE(RemoveUserFromPublicRoomResponse)

public:
    using Message::Message;
    // Declared separately because inheriting constructors leaves out the default one.
    RemoveUserFromPublicRoomResponse() = default;
};

} // namespace client_server_protocol
