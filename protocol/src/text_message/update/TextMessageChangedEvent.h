/*
 * Wraps one whole text message for sending to clients. It derives from NetworkMessage and takes no
 * request id, so a receiver cannot match it to a request by id.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// A text message as the server now stores it.
class TextMessageChangedEvent : public Message<TextMessageChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(TextMessageChangedEvent)

public:
    TextMessageChangedEvent() = default;
    explicit TextMessageChangedEvent(const TextMessage &textMessage) : Message(false), m_textMessage(textMessage) {}

    const TextMessage &textMessage() const { return m_textMessage; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_textMessage, ThenEmptyElement<TextMessageElement>))

private:
    TextMessage m_textMessage;
};

} // namespace client_server_protocol
