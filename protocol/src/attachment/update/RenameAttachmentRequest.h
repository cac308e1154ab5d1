/*
 * Carries an attachment id and its new file name, and declares the response that reports the
 * outcome.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Gives an attachment a new file name.
class RenameAttachmentRequest : public Message<RenameAttachmentRequest, Request>
{
    OMBRIX_MESSAGE(RenameAttachmentRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    RenameAttachmentRequest() = default;
    // The name is stored as given: no trimming, and no check for an empty name or a folder part
    // happens here.
    RenameAttachmentRequest(int requestId, qint64 attachmentId, const QString &attachmentFileName)
        : Message(requestId), m_attachmentId(attachmentId), m_attachmentFileName(attachmentFileName)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    const QString &attachmentFileName() const { return m_attachmentFileName; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_attachmentFileName, String))

private:
    qint64 m_attachmentId = 0;
    QString m_attachmentFileName;
};

// The response comes from the shared outcome macro and is not tied to the request's fields.
OMBRIX_OUTCOME_RESPONSE(RenameAttachmentResponse)

} // namespace client_server_protocol
