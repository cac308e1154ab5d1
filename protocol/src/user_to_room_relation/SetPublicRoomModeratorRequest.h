/*
 * Carries the moderator flag of one user in one public room to the server, and the response that
 * answers it. One request type serves both directions, so the boolean alone decides whether the
 * role is given or taken away.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes a member of a public room its moderator, or takes the role away.
class SetPublicRoomModeratorRequest : public Message<SetPublicRoomModeratorRequest, Request>
{
    OMBRIX_MESSAGE(SetPublicRoomModeratorRequest)

public:
    SetPublicRoomModeratorRequest() = default;
    SetPublicRoomModeratorRequest(int requestId, qint64 roomId, qint64 targetUserId, bool isModerator)
        : Message(requestId), m_roomId(roomId), m_targetUserId(targetUserId), m_isModerator(isModerator)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 targetUserId() const { return m_targetUserId; }
    bool isModerator() const { return m_isModerator; }

    // The order of this list is the order of the elements on the wire, after the request id. The
    // two ids share a type, so swapping them would still read without an error.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_targetUserId, Int64),
        OMBRIX_FIELD(m_isModerator, Bool))

private:
    qint64 m_roomId = 0;
    qint64 m_targetUserId = 0;
    bool m_isModerator = false;
};

// Adds no fields of its own: it carries the request id and the error element.
class SetPublicRoomModeratorResponse : public Message<SetPublicRoomModeratorResponse, Response>
{
    OMBRIX_MESSAGE(SetPublicRoomModeratorResponse)

public:
    using Message::Message;
    SetPublicRoomModeratorResponse() = default;
};

} // namespace client_server_protocol
