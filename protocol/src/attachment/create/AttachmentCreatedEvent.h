/*
 * Announces a new attachment by carrying its whole record, so a receiver needs no follow-up
 * request to learn its fields.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// A new attachment record.
class AttachmentCreatedEvent : public Message<AttachmentCreatedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(AttachmentCreatedEvent)

public:
    AttachmentCreatedEvent() = default;
    explicit AttachmentCreatedEvent(const Attachment &attachment) : Message(false), m_attachment(attachment) {}

    const Attachment &attachment() const { return m_attachment; }

    // The record is one nested element; its inner layout belongs to AttachmentElement, not to this
    // class.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachment, AttachmentElement))

private:
    Attachment m_attachment;
};

} // namespace client_server_protocol
