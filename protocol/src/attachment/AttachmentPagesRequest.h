#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the page checksums of one room's attachments.
class AttachmentPagesRequest : public Message<AttachmentPagesRequest, Request>
{
    OMBRIX_MESSAGE(AttachmentPagesRequest)

public:
    AttachmentPagesRequest() = default;
    AttachmentPagesRequest(int requestId, qint64 roomId, int attachmentsPerPage)
        : Message(requestId), m_roomId(roomId), m_attachmentsPerPage(attachmentsPerPage)
    {
    }

    qint64 roomId() const { return m_roomId; }
    int attachmentsPerPage() const { return m_attachmentsPerPage; }

    // The page size counts only in a list of exactly three elements; else it is 10.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_attachmentsPerPage, Int32).whenSizeIs(3).orElse(10))

private:
    qint64 m_roomId = 0;
    int m_attachmentsPerPage = 0;
};

} // namespace client_server_protocol
