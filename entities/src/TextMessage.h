/*
 * Joins the ids, type, markup, text, property bag and times of one message in a copyable value.
 * Regular messages, issues and meetings share this class and differ by their type, while the
 * parent id decides separately whether the message is a comment. Only part of the state has
 * setters: the ids and the creation time are fixed by the constructor.
 */
#pragma once

#include "TextMarkupType.h"
#include "TextMessageProperties.h"
#include "TextMessageType.h"

#include <QMetaType>
#include <QString>

// A chat message, an issue or a meeting of a room; a comment when it has a parent.
class TextMessage
{
public:
    TextMessage() = default;
    TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                const TextMessageType &textMessageType, const TextMarkupType &textMarkupType, const QString &text,
                const TextMessageProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 textMessageId() const { return m_textMessageId; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    const TextMessageProperties &properties() const { return m_properties; }
    // Allows the bag to be edited in place, without copying it out and back. Such an edit leaves
    // m_lastModifiedUtcMillis alone, so a caller that wants a new time sets it as well.
    TextMessageProperties &propertiesRef() { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // Both 0, the default, and negative ids mean "no parent"; 1 is the lowest id that counts as
    // one.
    static bool isParentTextMessageIdDefined(qint64 textMessageId) { return textMessageId > 0; }
    bool isComment() const { return isParentTextMessageIdDefined(m_parentTextMessageId); }

    void setTextMessageType(const TextMessageType &value) { m_textMessageType = value; }
    void setTextMarkupType(const TextMarkupType &value) { m_textMarkupType = value; }
    void setText(const QString &value) { m_text = value; }
    void setLastModifiedUtcMillis(qint64 value) { m_lastModifiedUtcMillis = value; }

    void makeUnread(qint64 userId);

    bool operator==(const TextMessage &other) const;
    bool operator!=(const TextMessage &other) const { return !(*this == other); }
    static bool isEqualByDatabaseKeysAndParent(const TextMessage &a, const TextMessage &b);

    QString toString() const;

private:
    // None of the inline setters touches this flag: a default-constructed message that is given a
    // text by setText() still reports isNull().
    bool m_isNull = true;
    qint64 m_textMessageId = 0;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
    TextMessageType m_textMessageType = TextMessageType::Regular;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
    QString m_text;
    TextMessageProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};

// Lets a QVariant hold the message; it has to follow the complete class and stand outside any
// namespace.
Q_DECLARE_METATYPE(TextMessage)
