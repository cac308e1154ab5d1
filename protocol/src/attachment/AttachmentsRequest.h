/*
 * Names the wanted attachments by a set of ids alone, with no room, so one request may span rooms.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Asks for attachment records by id.
class AttachmentsRequest : public Message<AttachmentsRequest, Request>
{
    OMBRIX_MESSAGE(AttachmentsRequest)

public:
    AttachmentsRequest() = default;
    AttachmentsRequest(int requestId, const FlatSet<qint64> &attachmentIds)
        : Message(requestId), m_attachmentIds(attachmentIds)
    {
    }

    const FlatSet<qint64> &attachmentIds() const { return m_attachmentIds; }

    // The whole set forms a single packed element, and its label refers to the count, not to the
    // ids.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachmentIds, PackedIds).bySize().withLabel("m_attachmentIds.size()"))

private:
    FlatSet<qint64> m_attachmentIds;
};

} // namespace client_server_protocol
