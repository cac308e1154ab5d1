#pragma once

#include "EntitySet.h"
#include "TextMessage.h"

#include "prime/FlatSet.h"

#include <QList>
#include <QString>

template <>
struct EntityPrimaryKey<TextMessage>
{
    static long long of(const TextMessage &message) { return message.textMessageId(); }
};

// Text messages ascending by id, one per id.
class TextMessageSet : public EntitySet<TextMessage>
{
public:
    TextMessageSet() = default;
    explicit TextMessageSet(const QList<TextMessage> &messages) : EntitySet<TextMessage>(messages) {}
    // A set of just this message, as it comes (a null message included).
    explicit TextMessageSet(const TextMessage &message) { m_entities.append(message); }

    TextMessage findByTextMessageId(long long textMessageId) const { return findByPrimaryKey(textMessageId); }
    bool containsByTextMessageId(long long textMessageId) const
    {
        return !findByTextMessageId(textMessageId).isNull();
    }
    bool containsTextMessagesFromRoom(long long roomId) const;
    FlatSet<long long> textMessageIds() const { return primaryKeys(); }
    TextMessageSet mid(qsizetype position, qsizetype length = -1) const;

    QString toString() const;
};
