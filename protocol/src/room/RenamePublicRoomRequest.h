/*
 * Carries a room id and the name that room is to get, paired with a reply that adds no fields of
 * its own.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Gives a public room a new name.
class RenamePublicRoomRequest : public Message<RenamePublicRoomRequest, Request>
{
    OMBRIX_MESSAGE(RenamePublicRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    RenamePublicRoomRequest() = default;
    // Names the room by its id, so the old name is not needed; roomName is the new one.
    RenamePublicRoomRequest(int requestId, qint64 roomId, const QString &roomName)
        : Message(requestId), m_roomId(roomId), m_roomName(roomName)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const QString &roomName() const { return m_roomName; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_roomName, String))

private:
    qint64 m_roomId = 0;
    QString m_roomName;
};

// Does not send the new name back: the sender matches the answer to its request by the request id.
class RenamePublicRoomResponse : public Message<RenamePublicRoomResponse, Response>
{
    OMBRIX_MESSAGE(RenamePublicRoomResponse)

public:
    using Message::Message;
    RenamePublicRoomResponse() = default;
};

} // namespace client_server_protocol
