/*
 * Announces a changed attachment by sending its whole record, not just the fields that differ.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// An attachment record as the server now holds it.
class AttachmentChangedEvent : public Message<AttachmentChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(AttachmentChangedEvent)

public:
    AttachmentChangedEvent() = default;
    explicit AttachmentChangedEvent(const Attachment &attachment) : Message(false), m_attachment(attachment) {}

    const Attachment &attachment() const { return m_attachment; }

    // Since the full record is sent, a receiver can replace its copy outright; nothing here marks
    // which field changed.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachment, AttachmentElement))

private:
    Attachment m_attachment;
};

} // namespace client_server_protocol
