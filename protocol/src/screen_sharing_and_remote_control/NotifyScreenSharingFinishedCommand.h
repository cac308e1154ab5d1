/*
 * Carries the id of one room from its constructor to roomId().
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The sharer ended its screen sharing in a room.
class NotifyScreenSharingFinishedCommand : public Message<NotifyScreenSharingFinishedCommand, NetworkMessage>
{
    OMBRIX_MESSAGE(NotifyScreenSharingFinishedCommand)

public:
    NotifyScreenSharingFinishedCommand() = default;
    explicit NotifyScreenSharingFinishedCommand(qint64 roomId) : Message(false), m_roomId(roomId) {}

    qint64 roomId() const { return m_roomId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64))

private:
    // Starts at 0, while the key frame messages start their room id at -1; a check for an unset
    // room must allow for that.
    qint64 m_roomId = 0;
};

} // namespace client_server_protocol
