/*
 * Drops a room's checksums whenever one of its messages is inserted, updated or deleted, and
 * converts the checksums to and from bytes. Nothing is patched, because the source of a checksum
 * is the room's id-to-last-modified map, which the constructor's function fetches whole from the
 * text message cache.
 */
#include "impl/text_message_cache/TextMessageSummaryChecksumCache.h"

#include "TextMessage.h"
#include "impl/StorageCacheUtil.h"
#include "impl/text_message_cache/TextMessageCache.h"

namespace storage_cache_impl {

TextMessageSummaryChecksumCache::TextMessageSummaryChecksumCache(TextMessageCache *textMessageCache)
    : SummaryChecksumCache(
          [textMessageCache](qint64 roomId) { return textMessageCache->textMessageIdToLastModifiedMap(roomId); })
    , m_textMessageCache(textMessageCache)
{
}

void TextMessageSummaryChecksumCache::onTextMessageInserted(const TextMessage &textMessage)
{
    dropRoom(textMessage.roomId());
}

void TextMessageSummaryChecksumCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                                           const TextMessage &oldTextMessage)
{
    // A message moved from room 5 to room 7 changes the maps of both; without a move the second
    // call names the same room again.
    dropRoom(newTextMessage.roomId());
    dropRoom(oldTextMessage.roomId());
}

void TextMessageSummaryChecksumCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    dropRoom(textMessage.roomId());
}

QByteArray TextMessageSummaryChecksumCache::toByteArray() const
{
    return StorageCacheUtil::toByteArray(m_checksums);
}

bool TextMessageSummaryChecksumCache::fromByteArray(const QByteArray &bytes)
{
    return StorageCacheUtil::fromByteArray(bytes, &m_checksums);
}

} // namespace storage_cache_impl
