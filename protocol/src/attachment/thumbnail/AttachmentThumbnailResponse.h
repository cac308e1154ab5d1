/*
 * Returns the encoded thumbnail bytes with the attachment they belong to, or an error passed in by
 * the caller.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The thumbnail of an attachment as an encoded image.
class AttachmentThumbnailResponse : public Message<AttachmentThumbnailResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentThumbnailResponse)

public:
    AttachmentThumbnailResponse() = default;
    AttachmentThumbnailResponse(int requestId, const ResponseError &error, qint64 attachmentId,
                                const QByteArray &thumbnailImageData)
        : Message(requestId, error), m_attachmentId(attachmentId), m_thumbnailImageData(thumbnailImageData)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

    // The image travels whole in one element, with no offset as file chunks have. Its label refers
    // to the length, which keeps image bytes out of the label.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_thumbnailImageData, ByteArray).bySize().withLabel("m_thumbnailImageData.length()"))

private:
    qint64 m_attachmentId = 0;
    QByteArray m_thumbnailImageData;
};

} // namespace client_server_protocol
