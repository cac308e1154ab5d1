#include "impl/text_message_cache/TextMessageHash.h"

#include "TextMessageDao.h"

namespace storage_cache_impl {

TextMessage TextMessageHash::findTextMessageByTextMessageId(qint64 textMessageId)
{
    if (m_hash.contains(textMessageId))
        return m_hash.find(textMessageId);
    const TextMessage textMessage = m_textMessageDao->findTextMessageByTextMessageId(textMessageId);
    if (!textMessage.isNull())
        m_hash.insert(textMessageId, textMessage);
    return textMessage;
}

TextMessageSet TextMessageHash::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    QList<TextMessage> found;
    for (const qint64 textMessageId : textMessageIds) {
        const TextMessage textMessage = findTextMessageByTextMessageId(textMessageId);
        if (!textMessage.isNull())
            found.append(textMessage);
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
