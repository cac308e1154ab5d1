#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for one summary checksum per room of the room's attachments, over pages of the
// given size.
class AttachmentSummaryChecksumsRequest : public Message<AttachmentSummaryChecksumsRequest, Request>
{
    OMBRIX_MESSAGE(AttachmentSummaryChecksumsRequest)

public:
    AttachmentSummaryChecksumsRequest() = default;
    AttachmentSummaryChecksumsRequest(int requestId, int attachmentsPerPage)
        : Message(requestId), m_attachmentsPerPage(attachmentsPerPage)
    {
    }

    int attachmentsPerPage() const { return m_attachmentsPerPage; }

    // The page size counts only in a list of exactly two elements; else it is 10.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachmentsPerPage, Int32).whenSizeIs(2).orElse(10))

private:
    int m_attachmentsPerPage = 0;
};

} // namespace client_server_protocol
