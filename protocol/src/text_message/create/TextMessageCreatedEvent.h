#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// A text message that the server has stored, with its id, author, times and properties.
class TextMessageCreatedEvent : public Message<TextMessageCreatedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(TextMessageCreatedEvent)

public:
    TextMessageCreatedEvent() = default;
    explicit TextMessageCreatedEvent(const TextMessage &textMessage) : Message(false), m_textMessage(textMessage) {}

    const TextMessage &textMessage() const { return m_textMessage; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_textMessage, ThenEmptyElement<TextMessageElement>))

private:
    TextMessage m_textMessage;
};

} // namespace client_server_protocol
