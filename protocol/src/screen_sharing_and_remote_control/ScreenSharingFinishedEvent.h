/*
 * Carries a room id and the id of the publisher in it from the constructor to the accessors.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A publisher's screen sharing in a room ended.
class ScreenSharingFinishedEvent : public Message<ScreenSharingFinishedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(ScreenSharingFinishedEvent)

public:
    ScreenSharingFinishedEvent() = default;
    ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId)
        : Message(false), m_roomId(roomId), m_screenPublisherUserId(screenPublisherUserId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_screenPublisherUserId, Int64))

private:
    // Both ids start at 0 here, but at -1 in ScreenVideoFrameEvent, so code that handles both
    // cannot test for one shared unset value.
    qint64 m_roomId = 0;
    qint64 m_screenPublisherUserId = 0;
};

} // namespace client_server_protocol
