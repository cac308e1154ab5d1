/*
 * Carries encoded frame bytes with their room and publisher ids, leaving the bytes uninterpreted
 * and reducing them to a length in the debug text.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// One encoded screen frame of a room's publisher.
class ScreenVideoFrameEvent : public Message<ScreenVideoFrameEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(ScreenVideoFrameEvent)

public:
    ScreenVideoFrameEvent() = default;
    // The byte array is taken by const reference and copied into the member; QByteArray shares its
    // data implicitly, so this does not duplicate the frame.
    ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId, const QByteArray &screenVideoFrameData)
        : Message(false)
        , m_roomId(roomId)
        , m_screenPublisherUserId(screenPublisherUserId)
        , m_screenVideoFrameData(screenVideoFrameData)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }
    const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_screenPublisherUserId, Int64),
        OMBRIX_FIELD(m_screenVideoFrameData, ByteArray).bySize().withLabel("m_screenVideoFrameData.length()"))

private:
    qint64 m_roomId = -1;
    qint64 m_screenPublisherUserId = -1;
    QByteArray m_screenVideoFrameData;
};

} // namespace client_server_protocol
