/*
 * Asks for part of a file by attachment id, byte offset and length, so a large file can be fetched
 * in several requests.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for a stretch of an attachment's file.
class AttachmentChunkRequest : public Message<AttachmentChunkRequest, Request>
{
    OMBRIX_MESSAGE(AttachmentChunkRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::None;
    // The length a request without one asks for.
    static constexpr int DefaultDataChunkLength = 1024000;

    AttachmentChunkRequest() = default;
    AttachmentChunkRequest(int requestId, qint64 attachmentId, qint64 dataChunkOffset, int dataChunkLength)
        : Message(requestId), m_attachmentId(attachmentId), m_dataChunkOffset(dataChunkOffset),
          m_dataChunkLength(dataChunkLength)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 dataChunkOffset() const { return m_dataChunkOffset; }
    int dataChunkLength() const { return m_dataChunkLength; }

    // The request id counts as an element: a list of four is above 3 and its length is read, while
    // a list of three gets 1024000. With that length, the third stretch starts at offset 2048000.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_dataChunkOffset, Int64),
        OMBRIX_FIELD(m_dataChunkLength, Int32).whenSizeAbove(3).orElse(DefaultDataChunkLength))

private:
    qint64 m_attachmentId = 0;
    qint64 m_dataChunkOffset = 0;
    // Default construction leaves 0 here; DefaultDataChunkLength is applied when a list without a
    // length is read.
    int m_dataChunkLength = 0;
};

} // namespace client_server_protocol
