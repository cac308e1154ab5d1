/*
 * Pairs a room with an id range, so that one request covers many attachments without listing their
 * ids.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Asks for the last-modified time of every attachment of a room within an id range.
class AttachmentIdToLastModifiedRequest : public Message<AttachmentIdToLastModifiedRequest, Request>
{
    OMBRIX_MESSAGE(AttachmentIdToLastModifiedRequest)

public:
    AttachmentIdToLastModifiedRequest() = default;
    AttachmentIdToLastModifiedRequest(int requestId, qint64 roomId, const EntityIdRange &attachmentIdRange)
        : Message(requestId), m_roomId(roomId), m_attachmentIdRange(attachmentIdRange)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &attachmentIdRange() const { return m_attachmentIdRange; }

    // Field order is element order: the room comes first, then the range. Sender and receiver must
    // agree on it, so a swap here breaks peers that keep the old order.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_attachmentIdRange, IdRangeElements))

private:
    qint64 m_roomId = 0;
    EntityIdRange m_attachmentIdRange;
};

} // namespace client_server_protocol
