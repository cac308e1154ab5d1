/*
 * Tells a receiver which text message is gone by sending its id alone, as an Int64.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A text message that the server has deleted.
class TextMessageDeletedEvent : public Message<TextMessageDeletedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(TextMessageDeletedEvent)

public:
    TextMessageDeletedEvent() = default;
    // Passes false to the base, which the default constructor does not do.
    explicit TextMessageDeletedEvent(qint64 textMessageId) : Message(false), m_textMessageId(textMessageId) {}

    qint64 textMessageId() const { return m_textMessageId; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_textMessageId, Int64))

private:
    qint64 m_textMessageId = 0;
};

} // namespace client_server_protocol
