/*
 * Reports the outcome of cloning as a ResponseError and a room id; the shorter constructors fill
 * in whichever of the two the caller has no value for.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The id of the room that a ClonePublicRoomRequest created; -1 when none was.
class ClonePublicRoomResponse : public Message<ClonePublicRoomResponse, Response>
{
    OMBRIX_MESSAGE(ClonePublicRoomResponse)

public:
    ClonePublicRoomResponse() = default;
    ClonePublicRoomResponse(int requestId, const ResponseError &error, qint64 createdRoomId)
        : Message(requestId, error), m_createdRoomId(createdRoomId)
    {
    }
    // Failure: no room exists, so the id becomes -1, as in a default-constructed response.
    ClonePublicRoomResponse(int requestId, const ResponseError &error)
        : ClonePublicRoomResponse(requestId, error, -1)
    {
    }
    // Success: the type of the second argument alone tells this overload from the failure one.
    ClonePublicRoomResponse(int requestId, qint64 createdRoomId)
        : ClonePublicRoomResponse(requestId, ResponseError(), createdRoomId)
    {
    }

    qint64 createdRoomId() const { return m_createdRoomId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_createdRoomId, Int64))

private:
    qint64 m_createdRoomId = -1;
};

} // namespace client_server_protocol
