/*
 * Looks up whole text messages by id, first in a bounded in-memory cache and then in the DAO,
 * whose answers are kept for the next lookup. The change handlers only remove ids, so lookups are
 * the one way in for a message.
 */
#include "impl/text_message_cache/TextMessageHash.h"

#include "TextMessageDao.h"

namespace storage_cache_impl {

TextMessage TextMessageHash::findTextMessageByTextMessageId(qint64 textMessageId)
{
    if (m_hash.contains(textMessageId))
        return m_hash.find(textMessageId);
    const TextMessage textMessage = m_textMessageDao->findTextMessageByTextMessageId(textMessageId);
    // A null result is not held, so an id without a message is looked up in the DAO on each call.
    if (!textMessage.isNull())
        m_hash.insert(textMessageId, textMessage);
    return textMessage;
}

TextMessageSet TextMessageHash::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    QList<TextMessage> found;
    QList<qint64> missing;
    for (const qint64 textMessageId : textMessageIds) {
        if (m_hash.contains(textMessageId))
            found.append(m_hash.find(textMessageId));
        else
            missing.append(textMessageId);
    }
    // The ids not held are read with one query; those found are held from now on.
    if (!missing.isEmpty()) {
        // With 2 held out of 1, 2 and 3, only 1 and 3 are asked for. An id the DAO does not return
        // is just absent from the result.
        const TextMessageSet stored = m_textMessageDao->selectTextMessagesByTextMessageIds(FlatSet<qint64>(missing));
        for (const TextMessage &textMessage : stored) {
            m_hash.insert(textMessage.textMessageId(), textMessage);
            found.append(textMessage);
        }
    }
    return TextMessageSet(found);
}

void TextMessageHash::onTextMessageInserted(const TextMessage &textMessage)
{
    m_hash.remove(textMessage.textMessageId());
}

void TextMessageHash::onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage)
{
    m_hash.remove(oldTextMessage.textMessageId());
    m_hash.remove(newTextMessage.textMessageId());
}

void TextMessageHash::onTextMessageDeleted(const TextMessage &textMessage)
{
    m_hash.remove(textMessage.textMessageId());
}

} // namespace storage_cache_impl
