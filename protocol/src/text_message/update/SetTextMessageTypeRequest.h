/*
 * Carries a text message id and the type that the message is to take, and declares the matching
 * reply.
 */
#pragma once

#include "TextMessageType.h"
#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Makes a text message a regular message, an issue or a meeting.
class SetTextMessageTypeRequest : public Message<SetTextMessageTypeRequest, Request>
{
    OMBRIX_MESSAGE(SetTextMessageTypeRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetTextMessageTypeRequest() = default;
    SetTextMessageTypeRequest(int requestId, qint64 textMessageId, const TextMessageType &textMessageType)
        : Message(requestId), m_textMessageId(textMessageId), m_textMessageType(textMessageType)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }

    // The type travels as an Int16, as in UpdateTextMessageRequest. There is no flag for unlisted
    // numbers here, and isEnumerationNumber does not fit this field because it asks for an Int8.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_textMessageType, Enum<TextMessageType, Int16>).byName())

private:
    qint64 m_textMessageId = -1;
    TextMessageType m_textMessageType = TextMessageType::Regular;
};

OMBRIX_OUTCOME_RESPONSE(SetTextMessageTypeResponse)

} // namespace client_server_protocol
