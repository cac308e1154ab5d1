/*
 * Remembers which users wrote in a room, reading the set from the DAO at the first question. An
 * insertion can be patched in, but a deletion drops the room, since the set alone cannot tell
 * whether the author has other messages there.
 */
#include "impl/text_message_cache/UserIdsByRoomIdCache.h"

#include "TextMessage.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

FlatSet<qint64> UserIdsByRoomIdCache::userIdsByRoomId(qint64 roomId)
{
    const auto it = m_userIdsByRoomId.constFind(roomId);
    if (it != m_userIdsByRoomId.cend())
        return it.value();
    const FlatSet<qint64> userIds = m_textMessageDao->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
    m_userIdsByRoomId.insert(roomId, userIds);
    return userIds;
}

void UserIdsByRoomIdCache::onTextMessageInserted(const TextMessage &textMessage)
{
    // For a room not held this reads the DAO, so the handler must run after the insertion is
    // stored; the author is then already in the set.
    FlatSet<qint64> userIds = userIdsByRoomId(textMessage.roomId());
    if (userIds.contains(textMessage.userId()))
        return;
    userIds.insert(textMessage.userId());
    m_userIdsByRoomId.insert(textMessage.roomId(), userIds);
}

void UserIdsByRoomIdCache::onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage)
{
    if (TextMessage::isEqualByDatabaseKeysAndParent(newTextMessage, oldTextMessage))
        return;
    onTextMessageDeleted(oldTextMessage);
    onTextMessageInserted(newTextMessage);
}

void UserIdsByRoomIdCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    m_userIdsByRoomId.remove(textMessage.roomId());
}

} // namespace storage_cache_impl
