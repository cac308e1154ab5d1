/*
 * Sends an attachment id and a count of bytes as two Int64 elements, which the Message base
 * writes, reads and prints from the field table.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// How many bytes of an attachment's file the server has received.
class AttachmentUploadProgressEvent : public Message<AttachmentUploadProgressEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(AttachmentUploadProgressEvent)

public:
    // A default-built event is the null message, which fromArgs also returns when an element is
    // missing or of another type.
    AttachmentUploadProgressEvent() = default;
    AttachmentUploadProgressEvent(qint64 attachmentId, qint64 numberOfBytesDone)
        : Message(false), m_attachmentId(attachmentId), m_numberOfBytesDone(numberOfBytesDone)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 numberOfBytesDone() const { return m_numberOfBytesDone; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_numberOfBytesDone, Int64))

private:
    qint64 m_attachmentId = 0;
    qint64 m_numberOfBytesDone = 0;
};

} // namespace client_server_protocol
