/*
 * Asks for an attachment to be put in a given state and declares the response that reports the
 * outcome. The request carries only the target state, not the one the attachment is in now.
 */
#pragma once

#include "AttachmentState.h"
#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Moves an attachment to another state of its upload life cycle.
class UpdateAttachmentStateRequest : public Message<UpdateAttachmentStateRequest, Request>
{
    OMBRIX_MESSAGE(UpdateAttachmentStateRequest)

public:
    UpdateAttachmentStateRequest() = default;
    UpdateAttachmentStateRequest(int requestId, qint64 attachmentId, AttachmentState attachmentState)
        : Message(requestId), m_attachmentId(attachmentId), m_attachmentState(attachmentState)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    AttachmentState attachmentState() const { return m_attachmentState; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_attachmentState, Enum<AttachmentState>).byName())

private:
    qint64 m_attachmentId = 0;
    // Initial is what a default-built request holds, so code that fills one must set the state
    // explicitly.
    AttachmentState m_attachmentState = AttachmentState::Initial;
};

OMBRIX_OUTCOME_RESPONSE(UpdateAttachmentStateResponse)

} // namespace client_server_protocol
