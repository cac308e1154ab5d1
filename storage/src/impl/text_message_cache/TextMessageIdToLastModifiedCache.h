/*
 * Gives the generic per-room map of ids to modification times an interface in terms of text
 * messages. Lookups pass straight to the base class, and the change handlers work from the message
 * itself, so a caller must report a deletion with the message as it was stored and an insertion
 * with the message as it became.
 */
#pragma once

#include "impl/EntityIdToLastModifiedCache.h"

class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// The id-to-last-modified maps of text messages, per room.
class TextMessageIdToLastModifiedCache : public EntityIdToLastModifiedCache
{
public:
    explicit TextMessageIdToLastModifiedCache(TextMessageDao *textMessageDao);

    // Returns a pointer, while the lookups below return values of their own.
    EntityIdToLastModifiedMap *getOrCreateTextMessageIdToLastModifiedMap(qint64 roomId) { return getOrCreateMap(roomId); }
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) { return wholeMap(roomId); }
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
    {
        return rangedMap(roomId, range);
    }
    FlatSet<qint64> latestTextMessageIdsInRoom(qint64 roomId, qint64 textMessageId, qint64 count)
    {
        return latestIds(roomId, textMessageId, count);
    }

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    // A diagnostic: logs every loaded room whose map differs from the database.
    void assertConsistency() { assertConsistencyWithLoader(); }
};

} // namespace storage_cache_impl
