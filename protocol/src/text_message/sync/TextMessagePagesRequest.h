#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks for the page checksums of one room's text messages.
class TextMessagePagesRequest : public Message<TextMessagePagesRequest, Request>
{
    OMBRIX_MESSAGE(TextMessagePagesRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor | DebugHead::RequestId;

    TextMessagePagesRequest() = default;
    TextMessagePagesRequest(int requestId, qint64 roomId, int textMessagesPerPage)
        : Message(requestId), m_roomId(roomId), m_textMessagesPerPage(textMessagesPerPage)
    {
    }

    qint64 roomId() const { return m_roomId; }
    int textMessagesPerPage() const { return m_textMessagesPerPage; }

    // The page size counts only in a list of exactly three elements; else it is 10.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_textMessagesPerPage, Int32).whenSizeIs(3).orElse(10))

private:
    qint64 m_roomId = 0;
    int m_textMessagesPerPage = 0;
};

} // namespace client_server_protocol
