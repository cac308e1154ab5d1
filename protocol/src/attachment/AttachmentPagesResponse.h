/*
 * Returns one room's attachments as a list of pages, so that a receiver can compare checksums page
 * by page instead of record by record.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The pages of one room's attachments: id bounds and checksum of each. Carries no
// ResponseError.
class AttachmentPagesResponse : public Message<AttachmentPagesResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentPagesResponse)

public:
    static constexpr bool kErrorOnWire = false;

    AttachmentPagesResponse() = default;
    AttachmentPagesResponse(int requestId, qint64 roomId, const EntityPageList &attachmentPages)
        : Message(requestId, ResponseError()), m_roomId(roomId), m_attachmentPages(attachmentPages)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const EntityPageList &attachmentPages() const { return m_attachmentPages; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_attachmentPages, EntityPageListElement))

private:
    // A default-built response holds room -1, not the 0 used by the matching request, so an
    // unfilled response cannot be mistaken for one about room 0.
    qint64 m_roomId = -1;
    EntityPageList m_attachmentPages;
};

} // namespace client_server_protocol
