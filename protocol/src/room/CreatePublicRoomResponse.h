/*
 * Reports the outcome of creating a public room as a ResponseError and a room id; the shorter
 * constructors delegate to the full one.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The id of the room that a CreatePublicRoomRequest created; -1 when none was.
class CreatePublicRoomResponse : public Message<CreatePublicRoomResponse, Response>
{
    OMBRIX_MESSAGE(CreatePublicRoomResponse)

public:
    CreatePublicRoomResponse() = default;
    CreatePublicRoomResponse(int requestId, const ResponseError &error, qint64 createdRoomId)
        : Message(requestId, error), m_createdRoomId(createdRoomId)
    {
    }
    CreatePublicRoomResponse(int requestId, const ResponseError &error)
        : CreatePublicRoomResponse(requestId, error, -1)
    {
    }
    CreatePublicRoomResponse(int requestId, qint64 createdRoomId)
        : CreatePublicRoomResponse(requestId, ResponseError(), createdRoomId)
    {
    }

    qint64 createdRoomId() const { return m_createdRoomId; }

    // Reading is left to the Message base, while CreatePrivateRoomResponse has its own fromArgs
    // that accepts a missing id.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_createdRoomId, Int64))

private:
    // The mark for no room is -1, not the 0 that the id members of the room requests start with.
    qint64 m_createdRoomId = -1;
};

} // namespace client_server_protocol
