#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Asks for the last-modified time of every text message of a room within an id range.
class TextMessageIdToLastModifiedRequest : public Message<TextMessageIdToLastModifiedRequest, Request>
{
    OMBRIX_MESSAGE(TextMessageIdToLastModifiedRequest)

public:
    TextMessageIdToLastModifiedRequest() = default;
    TextMessageIdToLastModifiedRequest(int requestId, qint64 roomId, const EntityIdRange &textMessageIdRange)
        : Message(requestId), m_roomId(roomId), m_textMessageIdRange(textMessageIdRange)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &textMessageIdRange() const { return m_textMessageIdRange; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_textMessageIdRange, IdRangeElements))

private:
    qint64 m_roomId = 0;
    EntityIdRange m_textMessageIdRange;
};

} // namespace client_server_protocol
