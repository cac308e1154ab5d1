/*
 * Sends one encoded video packet to the server and pairs it with a response that acknowledges it
 * by request id. The frame is handed to VideoFrameSerializer, the one VideoFrameEvent also uses,
 * so both directions share one byte form.
 */
#pragma once

#include "core/Message.h"
#include "serializers/VideoFrameSerializer.h"
#include "video_frame/OmbrixVideoFrame.h"

namespace client_server_protocol {

// One encoded camera packet sent to the server.
class TransmitVideoFrameRequest : public Message<TransmitVideoFrameRequest, Request>
{
    OMBRIX_MESSAGE(TransmitVideoFrameRequest)

public:
    TransmitVideoFrameRequest() = default;
    TransmitVideoFrameRequest(int requestId, const OmbrixVideoFrame &videoFrame)
        : Message(requestId), m_videoFrame(videoFrame)
    {
    }

    const OmbrixVideoFrame &videoFrame() const { return m_videoFrame; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_videoFrame, Serialized<OmbrixVideoFrame, client_server_protocol_impl::VideoFrameSerializer>))

private:
    OmbrixVideoFrame m_videoFrame;
};

// Carries the request id alone.
class TransmitVideoFrameResponse : public Message<TransmitVideoFrameResponse, Response>
{
    OMBRIX_MESSAGE(TransmitVideoFrameResponse)

public:
    // Without the error element and without fields, a list holding just the request id is the
    // complete response.
    static constexpr bool kErrorOnWire = false;

    TransmitVideoFrameResponse() = default;
    explicit TransmitVideoFrameResponse(int requestId) : Message(requestId, ResponseError()) {}
};

} // namespace client_server_protocol
