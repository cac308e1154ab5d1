/*
 * Returns a set of attachment records in one element, matched to its request by the request id.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Attachment records asked for by id, all of them. Carries no ResponseError.
class AttachmentsResponse : public Message<AttachmentsResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    AttachmentsResponse() = default;
    AttachmentsResponse(int requestId, const AttachmentSet &attachments)
        : Message(requestId, ResponseError()), m_attachments(attachments)
    {
    }

    const AttachmentSet &attachments() const { return m_attachments; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachments, AttachmentSetElement).bySize().withLabel("m_attachments.size()"))

private:
    // The accessor returns this member as a const AttachmentSet reference, so its type must bind
    // to that directly; a converting type would leave the reference pointing at a temporary.
    AttachmentSetMember m_attachments;
};

} // namespace client_server_protocol
