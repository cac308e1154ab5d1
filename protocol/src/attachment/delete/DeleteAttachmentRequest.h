/*
 * Pairs the delete request, which holds just an attachment id, with the response type that reports
 * how it went.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Deletes an attachment.
class DeleteAttachmentRequest : public Message<DeleteAttachmentRequest, Request>
{
    OMBRIX_MESSAGE(DeleteAttachmentRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    DeleteAttachmentRequest() = default;
    DeleteAttachmentRequest(int requestId, qint64 attachmentId) : Message(requestId), m_attachmentId(attachmentId) {}

    qint64 attachmentId() const { return m_attachmentId; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachmentId, Int64))

private:
    qint64 m_attachmentId = 0;
};

// Declares the whole response type through the shared macro, so a change to that macro reaches
// every outcome response declared with it.
OMBRIX_OUTCOME_RESPONSE(DeleteAttachmentResponse)

} // namespace client_server_protocol
