/*
 * Builds, compares and prints one text message, and resets its read state. The constructor here
 * marks the message non-null and fills every field; two comparisons then work on those fields, one
 * over the whole content and one over the ids alone. makeUnread changes an existing message in
 * place, touching its last-modified time and the read timestamps kept in its properties.
 */
#include "TextMessage.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QDateTime>

TextMessage::TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                         const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
                         const QString &text, const TextMessageProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_textMessageId(textMessageId)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_textMessageType(textMessageType)
    , m_textMarkupType(textMarkupType)
    , m_text(text)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

// Discards the read timestamps of all users, then leaves a single entry for userId, so an earlier
// entry of that user is replaced as well.
void TextMessage::makeUnread(qint64 userId)
{
    // The clock is read once, so the modification time and the remaining read timestamp are the
    // same value.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_lastModifiedUtcMillis = now;
    // This has to stay a reference: clearing and filling a copy would leave m_properties as it
    // was.
    TextMessageReadTimestamps &readTimestamps = m_properties.textMessageReadTimestampsRef();
    readTimestamps.clear();
    readTimestamps.insert(userId, now);
}

bool TextMessage::operator==(const TextMessage &other) const
{
    return m_isNull == other.m_isNull && m_textMessageId == other.m_textMessageId && m_userId == other.m_userId
           && m_roomId == other.m_roomId && m_parentTextMessageId == other.m_parentTextMessageId
           && m_textMessageType == other.m_textMessageType && m_textMarkupType == other.m_textMarkupType
           && m_text == other.m_text && m_properties == other.m_properties
           && m_createdUtcMillis == other.m_createdUtcMillis
           && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

// Ignores text, types, properties, times and the null flag. A message whose text was edited still
// matches its earlier state here, while operator== tells the two apart.
bool TextMessage::isEqualByDatabaseKeysAndParent(const TextMessage &a, const TextMessage &b)
{
    return a.m_textMessageId == b.m_textMessageId && a.m_roomId == b.m_roomId && a.m_userId == b.m_userId
           && a.m_parentTextMessageId == b.m_parentTextMessageId;
}

QString TextMessage::toString() const
{
    // Q_FUNC_INFO expands to the signature of the enclosing method, so the heading follows the
    // class this line stands in.
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_textMessageId", QString::number(m_textMessageId));
    helper.append("m_userId", QString::number(m_userId));
    helper.append("m_roomId", QString::number(m_roomId));
    helper.append("m_parentTextMessageId", QString::number(m_parentTextMessageId));
    helper.append("m_textMessageType.name()", m_textMessageType.name());
    helper.append("m_textMarkupType.name()", m_textMarkupType.name());
    helper.append("m_text", m_text);
    helper.append("m_properties.toString()", m_properties.toString());
    helper.append("m_createdUtcMillis", QString::number(m_createdUtcMillis));
    helper.append("m_lastModifiedUtcMillis", QString::number(m_lastModifiedUtcMillis));
    return helper.toString();
}
