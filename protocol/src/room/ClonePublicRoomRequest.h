/*
 * Carries the id of the room to copy and the name for the copy, both set at construction; the id
 * of the new room comes back in a ClonePublicRoomResponse.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Copies a public room under a new name.
class ClonePublicRoomRequest : public Message<ClonePublicRoomRequest, Request>
{
    OMBRIX_MESSAGE(ClonePublicRoomRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    ClonePublicRoomRequest() = default;
    ClonePublicRoomRequest(int requestId, qint64 roomIdToBeCloned, const QString &clonedRoomName)
        : Message(requestId), m_roomIdToBeCloned(roomIdToBeCloned), m_clonedRoomName(clonedRoomName)
    {
    }

    qint64 roomIdToBeCloned() const { return m_roomIdToBeCloned; }
    const QString &clonedRoomName() const { return m_clonedRoomName; }

    // Sender and receiver share this list, so adding or reordering a field changes the message for
    // both.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomIdToBeCloned, Int64),
        OMBRIX_FIELD(m_clonedRoomName, String))

private:
    qint64 m_roomIdToBeCloned = 0;
    QString m_clonedRoomName;
};

} // namespace client_server_protocol
