/*
 * Carries all that is needed to create a text message: room, parent message, type, markup, text
 * and a block of property bytes. The values are stored and sent as given, with no check here that
 * they fit together.
 */
#pragma once

#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "core/Message.h"

namespace client_server_protocol {

// Sends a new text message to a room, or into the discussion of a parent message.
class CreateTextMessageRequest : public Message<CreateTextMessageRequest, Request>
{
    OMBRIX_MESSAGE(CreateTextMessageRequest)

public:
    CreateTextMessageRequest() = default;
    // Room and parent ids are neighbours of the same type, so swapping them compiles without
    // complaint.
    CreateTextMessageRequest(int requestId, qint64 roomId, qint64 parentTextMessageId,
                             const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
                             const QString &text, const QByteArray &properties)
        : Message(requestId), m_roomId(roomId), m_parentTextMessageId(parentTextMessageId),
          m_textMessageType(textMessageType), m_textMarkupType(textMarkupType), m_text(text),
          m_properties(properties)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    // TextMessageProperties::toByteArray as the sender built them; not decoded here.
    const QByteArray &properties() const { return m_properties; }

    // The message type is sent as Int16, while the markup type uses the default width of Enum;
    // changing either alters the wire form. Properties are shown by size only, so a 20-byte block
    // appears as 20.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_parentTextMessageId, Int64),
        OMBRIX_FIELD(m_textMessageType, Enum<TextMessageType, Int16>).byName(),
        OMBRIX_FIELD(m_textMarkupType, Enum<TextMarkupType>).byName(),
        OMBRIX_FIELD(m_text, String),
        OMBRIX_FIELD(m_properties, ByteArray).bySize().withLabel("m_properties.length()"))

private:
    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
    // The defaults describe a regular plain-text message.
    TextMessageType m_textMessageType = TextMessageType::Regular;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
    QString m_text;
    QByteArray m_properties;
};

} // namespace client_server_protocol
