/*
 * Delivers one encoded video packet with the id of the user who sent it. Unlike SvcVideoFrameEvent
 * it has no event id, so the message holds nothing that a receiver could confirm.
 */
#pragma once

#include "core/Message.h"
#include "serializers/VideoFrameSerializer.h"
#include "video_frame/OmbrixVideoFrame.h"

namespace client_server_protocol {

// One encoded camera packet of another user.
class VideoFrameEvent : public Message<VideoFrameEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(VideoFrameEvent)

public:
    VideoFrameEvent() = default;
    VideoFrameEvent(qint64 senderUserId, const OmbrixVideoFrame &videoFrame)
        : Message(false), m_senderUserId(senderUserId), m_videoFrame(videoFrame)
    {
    }

    qint64 senderUserId() const { return m_senderUserId; }
    const OmbrixVideoFrame &videoFrame() const { return m_videoFrame; }

    // The sender comes before the frame on the wire; both ends must keep this order.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_senderUserId, Int64),
        OMBRIX_FIELD(m_videoFrame, Serialized<OmbrixVideoFrame, client_server_protocol_impl::VideoFrameSerializer>))

private:
    qint64 m_senderUserId = 0;
    OmbrixVideoFrame m_videoFrame;
};

} // namespace client_server_protocol
