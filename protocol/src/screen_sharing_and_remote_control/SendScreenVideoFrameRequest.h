/*
 * Carries a room id and one frame's bytes under a request id, and defines the response that
 * answers it, which adds no fields of its own.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// One encoded frame of the sharer's screen for the viewers of a room.
class SendScreenVideoFrameRequest : public Message<SendScreenVideoFrameRequest, Request>
{
    OMBRIX_MESSAGE(SendScreenVideoFrameRequest)

public:
    SendScreenVideoFrameRequest() = default;
    // Unlike ScreenVideoFrameEvent, the request names no publisher; a receiver that needs one must
    // get it from elsewhere.
    SendScreenVideoFrameRequest(int requestId, qint64 roomId, const QByteArray &screenVideoFrameData)
        : Message(requestId), m_roomId(roomId), m_screenVideoFrameData(screenVideoFrameData)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

    // bySize() keeps the frame's content out of the debug text.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_screenVideoFrameData, ByteArray).bySize().withLabel("m_screenVideoFrameData.length()"))

private:
    qint64 m_roomId = -1;
    QByteArray m_screenVideoFrameData;
};

class SendScreenVideoFrameResponse : public Message<SendScreenVideoFrameResponse, Response>
{
    OMBRIX_MESSAGE(SendScreenVideoFrameResponse)

public:
    using Message::Message;
    SendScreenVideoFrameResponse() = default;
};

} // namespace client_server_protocol
