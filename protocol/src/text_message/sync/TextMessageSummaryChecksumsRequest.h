#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for one summary checksum per room, over pages of the given size.
class TextMessageSummaryChecksumsRequest : public Message<TextMessageSummaryChecksumsRequest, Request>
{
    OMBRIX_MESSAGE(TextMessageSummaryChecksumsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    TextMessageSummaryChecksumsRequest() = default;
    TextMessageSummaryChecksumsRequest(int requestId, int textMessagesPerPage)
        : Message(requestId), m_textMessagesPerPage(textMessagesPerPage)
    {
    }

    int textMessagesPerPage() const { return m_textMessagesPerPage; }

    // The page size counts only in a list of exactly two elements; else it is 10.
    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_textMessagesPerPage, Int32).whenSizeIs(2).orElse(10))

private:
    int m_textMessagesPerPage = 0;
};

} // namespace client_server_protocol
