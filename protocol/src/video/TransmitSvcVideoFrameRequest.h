/*
 * Sends one layered video frame to the server and gets back the time at which the server received
 * it. The request id pairs the two messages, and the frame is the request's only field.
 */
#pragma once

#include "core/Message.h"
#include "serializers/SvcVideoFrameSerializer.h"
#include "video_frame/SvcVideoFrame.h"

namespace client_server_protocol {

// One layered camera frame sent to the server.
class TransmitSvcVideoFrameRequest : public Message<TransmitSvcVideoFrameRequest, Request>
{
    OMBRIX_MESSAGE(TransmitSvcVideoFrameRequest)

public:
    TransmitSvcVideoFrameRequest() = default;
    TransmitSvcVideoFrameRequest(int requestId, const SvcVideoFrame &svcVideoFrame)
        : Message(requestId), m_svcVideoFrame(svcVideoFrame)
    {
    }

    const SvcVideoFrame &svcVideoFrame() const { return m_svcVideoFrame; }

    // SvcVideoFrameEvent names the same serializer, so a change to the frame's byte form affects
    // both the sending and the receiving direction.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_svcVideoFrame, Serialized<SvcVideoFrame, client_server_protocol_impl::SvcVideoFrameSerializer>))

private:
    SvcVideoFrame m_svcVideoFrame;
};

// The server's time of receipt of one layered frame; no error element.
class TransmitSvcVideoFrameResponse : public Message<TransmitSvcVideoFrameResponse, Response>
{
    OMBRIX_MESSAGE(TransmitSvcVideoFrameResponse)

public:
    // With no error element on the wire, the timestamp follows the request id directly, and the
    // client cannot learn of a failure from this response.
    static constexpr bool kErrorOnWire = false;

    TransmitSvcVideoFrameResponse() = default;
    // The empty ResponseError only satisfies the base constructor and is not written.
    TransmitSvcVideoFrameResponse(int requestId, qint64 serverUtcTimestampInMillis)
        : Message(requestId, ResponseError()), m_serverUtcTimestampInMillis(serverUtcTimestampInMillis)
    {
    }

    qint64 serverUtcTimestampInMillis() const { return m_serverUtcTimestampInMillis; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_serverUtcTimestampInMillis, Int64))

private:
    qint64 m_serverUtcTimestampInMillis = 0;
};

} // namespace client_server_protocol
