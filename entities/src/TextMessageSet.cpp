/*
 * Adds a room check, slicing and a log text to the id-ordered set of messages.
 */
#include "TextMessageSet.h"

#include "prime/StringUtil.h"

#include <QStringList>

bool TextMessageSet::containsTextMessagesFromRoom(long long roomId) const
{
    // The order is by message id, not by room, so this is a linear scan that stops at the first
    // match.
    for (const TextMessage &message : m_entities) {
        if (message.roomId() == roomId)
            return true;
    }
    return false;
}

TextMessageSet TextMessageSet::mid(qsizetype position, qsizetype length) const
{
    // Position and length count entries, not message ids; the default length of -1 takes
    // everything from position to the end.
    TextMessageSet result;
    // A slice of a sorted list stays sorted.
    result.m_entities = m_entities.mid(position, length);
    return result;
}

QString TextMessageSet::toString() const
{
    QStringList texts;
    for (const TextMessage &message : m_entities)
        texts.append(message.toString());
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + u'[' + texts.join(QStringLiteral(", "))
           + u']';
}
