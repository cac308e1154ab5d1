/*
 * Pairs a request that names one user and one room with its answer, which has no fields of its
 * own.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Adds a user to a public room.
class AddUserToPublicRoomRequest : public Message<AddUserToPublicRoomRequest, Request>
{
    OMBRIX_MESSAGE(AddUserToPublicRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    AddUserToPublicRoomRequest() = default;
    // Both ids are qint64, so the compiler accepts them swapped; the user comes first.
    AddUserToPublicRoomRequest(int requestId, qint64 userId, qint64 roomId)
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

// The server's answer, which reports the outcome through the inherited ResponseError only.
class AddUserToPublicRoomResponse : public Message<AddUserToPublicRoomResponse, Response>
{
    OMBRIX_MESSAGE(AddUserToPublicRoomResponse)

public:
    using Message::Message;
    // The using line does not inherit the base's default constructor, so it is declared here.
    AddUserToPublicRoomResponse() = default;
};

} // namespace client_server_protocol
