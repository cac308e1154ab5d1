/*
 * Attaches a content checksum to an attachment by id and declares the response that reports the
 * outcome. The class takes the checksum as plain bytes and neither computes it nor checks its
 * length.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Records the checksum of an attachment's file content (the client sends the SHA-1).
class SetAttachmentFileChecksumRequest : public Message<SetAttachmentFileChecksumRequest, Request>
{
    OMBRIX_MESSAGE(SetAttachmentFileChecksumRequest)

public:
    // The two values are bit flags joined with a bitwise or, so both apply.
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    SetAttachmentFileChecksumRequest() = default;
    SetAttachmentFileChecksumRequest(int requestId, qint64 attachmentId, const QByteArray &attachmentFileChecksum)
        : Message(requestId), m_attachmentId(attachmentId), m_attachmentFileChecksum(attachmentFileChecksum)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &attachmentFileChecksum() const { return m_attachmentFileChecksum; }

    // The checksum has no size label, unlike the chunk and thumbnail bytes.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_attachmentFileChecksum, ByteArray))

private:
    qint64 m_attachmentId = 0;
    QByteArray m_attachmentFileChecksum;
};

OMBRIX_OUTCOME_RESPONSE(SetAttachmentFileChecksumResponse)

} // namespace client_server_protocol
