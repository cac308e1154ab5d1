/*
 * Returns file bytes together with the attachment id and offset, so a receiver can place each
 * stretch without recalling what it asked for.
 */
#pragma once

#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// A stretch of an attachment's file and the offset at which it begins.
class AttachmentChunkResponse : public Message<AttachmentChunkResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentChunkResponse)

public:
    AttachmentChunkResponse() = default;
    // Unlike the responses that switch the error off, this one passes the caller's error on to the
    // base.
    AttachmentChunkResponse(int requestId, const ResponseError &error, qint64 attachmentId, qint64 offset,
                            const QByteArray &data)
        : Message(requestId, error), m_attachmentId(attachmentId), m_offset(offset), m_data(data)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 offset() const { return m_offset; }
    const QByteArray &data() const { return m_data; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_offset, Int64),
        OMBRIX_FIELD(m_data, ByteArray).bySize().withLabel("m_data.size()"))

private:
    qint64 m_attachmentId = 0;
    qint64 m_offset = 0;
    QByteArray m_data;
};

} // namespace client_server_protocol

// Lets the type travel in a QVariant. The macro has to stand outside the namespace and needs the
// fully qualified name.
Q_DECLARE_METATYPE(client_server_protocol::AttachmentChunkResponse)
