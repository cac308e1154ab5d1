/*
 * Requests a preview image by attachment id, without stating a size or format.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the thumbnail of an attachment.
class AttachmentThumbnailRequest : public Message<AttachmentThumbnailRequest, Request>
{
    OMBRIX_MESSAGE(AttachmentThumbnailRequest)

public:
    AttachmentThumbnailRequest() = default;
    AttachmentThumbnailRequest(int requestId, qint64 attachmentId) : Message(requestId), m_attachmentId(attachmentId) {}

    qint64 attachmentId() const { return m_attachmentId; }

    // One id is all that is sent, so any choice about the image's dimensions lies outside this
    // request.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachmentId, Int64))

private:
    qint64 m_attachmentId = 0;
};

} // namespace client_server_protocol
