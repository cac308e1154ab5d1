/*
 * Carries a new priority for a text message, with a flag that tells a received priority from a
 * fallback put in its place. Only fromArgs can lower the flag; a request built through a
 * constructor keeps it true.
 */
#pragma once

#include "TextMessagePriority.h"
#include "core/Message.h"
#include "text_message/update/EnumerationNumberCheck.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Sets the priority of a text message.
class SetTextMessagePriorityRequest : public Message<SetTextMessagePriorityRequest, Request>
{
    OMBRIX_MESSAGE(SetTextMessagePriorityRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetTextMessagePriorityRequest() = default;
    SetTextMessagePriorityRequest(int requestId, qint64 textMessageId, const TextMessagePriority &textMessagePriority)
        : Message(requestId), m_textMessageId(textMessageId), m_textMessagePriority(textMessagePriority)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessagePriority textMessagePriority() const { return m_textMessagePriority; }
    // False when the wire held a number outside the enumeration, read as its fallback.
    bool isTextMessagePriorityKnown() const { return m_isTextMessagePriorityKnown; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_textMessagePriority, Enum<TextMessagePriority>).byName())

    static SetTextMessagePriorityRequest fromArgs(const ArgList &args)
    {
        // The base reader has already swapped an unlisted number for the fallback, so
        // m_textMessagePriority can no longer show the difference. The check therefore reads
        // element 2 of args again, after the request id and the text message id.
        SetTextMessagePriorityRequest message = Message::fromArgs(args);
        if (!message.isNull())
            message.m_isTextMessagePriorityKnown = isEnumerationNumber<TextMessagePriority>(args, 2);
        return message;
    }

private:
    qint64 m_textMessageId = -1;
    // True by default because a sender passes a TextMessagePriority value, not a raw number from
    // the wire.
    bool m_isTextMessagePriorityKnown = true;
    TextMessagePriority m_textMessagePriority = TextMessagePriority::Normal;
};

OMBRIX_OUTCOME_RESPONSE(SetTextMessagePriorityResponse)

} // namespace client_server_protocol
