#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Text messages asked for by id. The writer keeps the frame small: it writes the
// longest prefix of the set, by id, whose encoding fits MaxSerializedTextMessagesSize;
// the synchronisation asks for the rest in its next cycle. Carries no ResponseError.
class TextMessagesResponse : public Message<TextMessagesResponse, Response>
{
    OMBRIX_MESSAGE(TextMessagesResponse)

public:
    static constexpr bool kErrorOnWire = false;
    // 90 % of the 8 MiB payload of a data frame.
    static constexpr int MaxSerializedTextMessagesSize = 7549747;

    TextMessagesResponse() = default;
    TextMessagesResponse(int requestId, const TextMessageSet &textMessages)
        : Message(requestId, ResponseError()), m_textMessages(textMessages)
    {
    }

    const TextMessageSet &textMessages() const { return m_textMessages; }

    // Position 2 is always written empty and never read.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessages, ThenEmptyElement<TextMessageSetElement>)
            .bySize()
            .withLabel("m_textMessages.size()"))

    ArgList toArgs() const override;

private:
    TextMessageSet m_textMessages;
};

} // namespace client_server_protocol
