/*
 * Carries a piece of a file with the attachment id and the offset at which the bytes belong. There
 * is no length field, since the byte array has its own size.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// One chunk of an attachment's file, at its byte offset in the file.
class AppendAttachmentChunkRequest : public Message<AppendAttachmentChunkRequest, Request>
{
    OMBRIX_MESSAGE(AppendAttachmentChunkRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::None;

    AppendAttachmentChunkRequest() = default;
    AppendAttachmentChunkRequest(int requestId, qint64 attachmentId, qint64 chunkOffset, const QByteArray &chunkData)
        : Message(requestId), m_attachmentId(attachmentId), m_chunkOffset(chunkOffset), m_chunkData(chunkData)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 chunkOffset() const { return m_chunkOffset; }
    const QByteArray &chunkData() const { return m_chunkData; }

    // Offsets count bytes, not chunks: after a chunk of 1000 bytes at offset 0, the next adjoining
    // one has offset 1000. The label for the data refers to its size.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_chunkOffset, Int64),
        OMBRIX_FIELD(m_chunkData, ByteArray).bySize().withLabel("m_chunkData.size()"))

private:
    qint64 m_attachmentId = 0;
    qint64 m_chunkOffset = 0;
    QByteArray m_chunkData;
};

} // namespace client_server_protocol
