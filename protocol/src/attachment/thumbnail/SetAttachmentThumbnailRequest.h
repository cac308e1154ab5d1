/*
 * Sends a ready-made thumbnail for an attachment and declares the response that reports the
 * outcome. The whole image goes in one message, unlike file content, which is split by offset.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Gives the server a thumbnail that the client made of an attachment (PNG bytes).
class SetAttachmentThumbnailRequest : public Message<SetAttachmentThumbnailRequest, Request>
{
    OMBRIX_MESSAGE(SetAttachmentThumbnailRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetAttachmentThumbnailRequest() = default;
    SetAttachmentThumbnailRequest(int requestId, qint64 attachmentId, const QByteArray &thumbnailImageData)
        : Message(requestId), m_attachmentId(attachmentId), m_thumbnailImageData(thumbnailImageData)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

    // These are the same two fields, in the same order, as in AttachmentThumbnailResponse, but the
    // two lists are separate, so changing one does not change the other.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_thumbnailImageData, ByteArray).bySize().withLabel("m_thumbnailImageData.length()"))

private:
    qint64 m_attachmentId = 0;
    QByteArray m_thumbnailImageData;
};

OMBRIX_OUTCOME_RESPONSE(SetAttachmentThumbnailResponse)

} // namespace client_server_protocol
