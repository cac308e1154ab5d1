/*
 * Feeds text message changes into the per-room maps of the base class, which loads a room's map
 * through the function given to its constructor. That function keeps the DAO pointer, so the DAO
 * must outlive this cache.
 */
#include "impl/text_message_cache/TextMessageIdToLastModifiedCache.h"

#include "TextMessage.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

TextMessageIdToLastModifiedCache::TextMessageIdToLastModifiedCache(TextMessageDao *textMessageDao)
    : EntityIdToLastModifiedCache(
          [textMessageDao](qint64 roomId) { return textMessageDao->textMessageIdToLastModifiedMap(roomId); })
{
}

void TextMessageIdToLastModifiedCache::onTextMessageInserted(const TextMessage &textMessage)
{
    onEntityInserted(textMessage.roomId(), textMessage.textMessageId(), textMessage.lastModifiedUtcMillis());
}

void TextMessageIdToLastModifiedCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                                            const TextMessage &oldTextMessage)
{
    // The old entry goes first: with id and room unchanged, the other order would remove the entry
    // just added.
    onTextMessageDeleted(oldTextMessage);
    onTextMessageInserted(newTextMessage);
}

void TextMessageIdToLastModifiedCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    onEntityDeleted(textMessage.roomId(), textMessage.textMessageId());
}

} // namespace storage_cache_impl
