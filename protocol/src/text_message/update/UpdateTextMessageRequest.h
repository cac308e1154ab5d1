/*
 * Carries a full new content for a text message, identified by its id. The reply is
 * UpdateTextMessageResponse, which has a header of its own.
 */
#pragma once

#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the type, markup, text and properties of an existing text message.
class UpdateTextMessageRequest : public Message<UpdateTextMessageRequest, Request>
{
    OMBRIX_MESSAGE(UpdateTextMessageRequest)

public:
    UpdateTextMessageRequest() = default;
    // All four content values travel each time, with no mark for one that should stay as it is. A
    // sender that changes only the text must also pass the present type, markup and properties.
    UpdateTextMessageRequest(int requestId, qint64 textMessageId, const TextMessageType &textMessageType,
                             const TextMarkupType &textMarkupType, const QString &text, const QByteArray &properties)
        : Message(requestId), m_textMessageId(textMessageId), m_textMessageType(textMessageType),
          m_textMarkupType(textMarkupType), m_text(text), m_properties(properties)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    // TextMessageProperties::toByteArray as the sender built them; not decoded here.
    const QByteArray &properties() const { return m_properties; }

    // The list order is the wire order, and both ends must agree on it. The message type is an
    // Int16 while the markup type uses the default width of Enum, so the two are not
    // interchangeable.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_textMessageType, Enum<TextMessageType, Int16>).byName(),
        OMBRIX_FIELD(m_textMarkupType, Enum<TextMarkupType>).byName(),
        OMBRIX_FIELD(m_text, String),
        OMBRIX_FIELD(m_properties, ByteArray).bySize().withLabel("m_properties.size()"))

private:
    qint64 m_textMessageId = 0;
    TextMessageType m_textMessageType = TextMessageType::Regular;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
    QString m_text;
    QByteArray m_properties;
};

} // namespace client_server_protocol
