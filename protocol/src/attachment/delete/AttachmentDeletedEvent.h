/*
 * Tells a receiver which attachment is gone by its id alone, since no record is left to send.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// An attachment that the server has deleted.
class AttachmentDeletedEvent : public Message<AttachmentDeletedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(AttachmentDeletedEvent)

public:
    AttachmentDeletedEvent() = default;
    explicit AttachmentDeletedEvent(qint64 attachmentId) : Message(false), m_attachmentId(attachmentId) {}

    qint64 attachmentId() const { return m_attachmentId; }

    // The id is the sole field; the room and text message are not included.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachmentId, Int64))

private:
    qint64 m_attachmentId = 0;
};

} // namespace client_server_protocol
