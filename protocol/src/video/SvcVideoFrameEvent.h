/*
 * Delivers one layered video frame together with its sender and an event id. The receiver returns
 * that event id in a SvcVideoFrameEventConfirmationCommand, which is how a confirmation is matched
 * to its frame.
 */
#pragma once

#include "core/Message.h"
#include "serializers/SvcVideoFrameSerializer.h"
#include "video_frame/SvcVideoFrame.h"

namespace client_server_protocol {

// One layered camera frame of another user; the event id is confirmed back.
class SvcVideoFrameEvent : public Message<SvcVideoFrameEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(SvcVideoFrameEvent)

public:
    SvcVideoFrameEvent() = default;
    // The false given to the base marks the message as not null; an event has no request id to
    // pass there.
    SvcVideoFrameEvent(qint64 svcVideoFrameEventId, qint64 senderUserId, const SvcVideoFrame &svcVideoFrame)
        : Message(false)
        , m_svcVideoFrameEventId(svcVideoFrameEventId)
        , m_senderUserId(senderUserId)
        , m_svcVideoFrame(svcVideoFrame)
    {
    }

    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 senderUserId() const { return m_senderUserId; }
    const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

    // The event id and the sender id are both Int64, so exchanging them would pass the type check
    // and silently confirm the wrong id.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_svcVideoFrameEventId, Int64),
        OMBRIX_FIELD(m_senderUserId, Int64),
        OMBRIX_FIELD(m_svcVideoFrame, Serialized<SvcVideoFrame, client_server_protocol_impl::SvcVideoFrameSerializer>))

private:
    qint64 m_svcVideoFrameEventId = 0;
    qint64 m_senderUserId = 0;
    SvcVideoFrame m_svcVideoFrame;
};

} // namespace client_server_protocol
