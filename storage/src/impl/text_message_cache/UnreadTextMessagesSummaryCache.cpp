/*
 * Keeps, for users whose summary was asked for, a map from room id to the ids of unread messages,
 * and keeps it in step with changes. The first question for a user reads the whole summary from
 * the DAO; later ones are answered from memory. Change handlers touch only users already held,
 * since anyone else is read fresh when asked. The maps can also be saved to bytes and restored,
 * with each user as one serialized summary.
 */
#include "impl/text_message_cache/UnreadTextMessagesSummaryCache.h"

#include "StorageCache.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QStringList>

namespace storage_cache_impl {

UnreadTextMessagesSummaryCache::UnreadTextMessagesSummaryCache(TextMessageDao *textMessageDao,
                                                               StorageCache *storageCache)
    : m_textMessageDao(textMessageDao)
    , m_storageCache(storageCache)
{
}

UnreadTextMessagesSummaryCache::~UnreadTextMessagesSummaryCache()
{
    clear();
}

// The reference points into the hash, so use it before another user is entered or removed: either
// may move or destroy the maps.
UnreadTextMessagesSummaryCache::RoomIdToUnreadTextMessageIdsMap &
UnreadTextMessagesSummaryCache::getOrCreateRoomIdToUnreadTextMessageIdsMap(qint64 userId)
{
    auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.find(userId);
    if (it == m_roomIdToUnreadTextMessageIdsMapByUserId.end()) {
        // Read before the user is entered: a failing read leaves the user unheld.
        const UnreadTextMessagesSummary summary = m_textMessageDao->unreadTextMessagesSummaryByUserId(userId);
        it = m_roomIdToUnreadTextMessageIdsMapByUserId.insert(userId, summary.unreadTextMessageIdsByRoomIdMap());
    }
    return it.value();
}

UnreadTextMessagesSummary UnreadTextMessagesSummaryCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    return UnreadTextMessagesSummary(userId, getOrCreateRoomIdToUnreadTextMessageIdsMap(userId));
}

void UnreadTextMessagesSummaryCache::removeEmptyRooms(RoomIdToUnreadTextMessageIdsMap *map)
{
    map->removeIf([](const RoomIdToUnreadTextMessageIdsMap::iterator &it) { return it.value().isEmpty(); });
}

// Membership is read only when some user is held, and once for the whole loop. A member counts as
// having read the message just when its read timestamps name that user; the author gets no case of
// its own.
void UnreadTextMessagesSummaryCache::onTextMessageInserted(const TextMessage &textMessage)
{
    if (m_roomIdToUnreadTextMessageIdsMapByUserId.isEmpty())
        return;
    const FlatSet<qint64> memberIds =
        m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(textMessage.roomId()).userIds();
    const TextMessageReadTimestamps &readTimestamps = textMessage.properties().textMessageReadTimestamps();
    for (auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.begin();
         it != m_roomIdToUnreadTextMessageIdsMapByUserId.end(); ++it) {
        if (!memberIds.contains(it.key()))
            continue;
        RoomIdToUnreadTextMessageIdsMap &map = it.value();
        auto room = map.find(textMessage.roomId());
        // With room 7 holding {10}, message 11 makes it {10, 11} for a user without a read
        // timestamp and leaves {10} for one with it. A set created here for a message already read
        // stays empty and is erased below.
        if (room == map.end())
            room = map.insert(textMessage.roomId(), FlatSet<qint64>());
        if (readTimestamps.contains(it.key()))
            room.value().remove(textMessage.textMessageId());
        else
            room.value().insert(textMessage.textMessageId());
        // Every other room entry is non-empty already.
        if (room.value().isEmpty())
            map.erase(room);
    }
}

void UnreadTextMessagesSummaryCache::onTextMessageUpdated(const TextMessage &newTextMessage,
                                                          const TextMessage &oldTextMessage)
{
    // Removing first lets the message change room or read state: moved from room 7 to room 8, its
    // id leaves 7 and enters 8. In the other order an update within one room would lose the id.
    onTextMessageDeleted(oldTextMessage);
    onTextMessageInserted(newTextMessage);
}

void UnreadTextMessagesSummaryCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    for (auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.begin();
         it != m_roomIdToUnreadTextMessageIdsMapByUserId.end(); ++it) {
        RoomIdToUnreadTextMessageIdsMap &map = it.value();
        const auto room = map.find(textMessage.roomId());
        if (room == map.end())
            continue;
        room.value().remove(textMessage.textMessageId());
        if (room.value().isEmpty())
            map.erase(room);
    }
}

void UnreadTextMessagesSummaryCache::removeAllTextMessageIds(qint64 userId, const FlatSet<qint64> &textMessageIds)
{
    const auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.find(userId);
    if (it == m_roomIdToUnreadTextMessageIdsMapByUserId.end())
        return;
    RoomIdToUnreadTextMessageIdsMap &map = it.value();
    for (auto room = map.begin(); room != map.end(); ++room) {
        // This is a set difference: {10, 11, 12} with 11 and 20 read meets in {11}, and the
        // symmetric difference leaves {10, 12}. Without the intersection, 20 would be added as
        // unread.
        if (!room.value().isEmpty())
            room.value() = FlatSet<qint64>::symmetricDifference(room.value(),
                                                                FlatSet<qint64>::intersect(room.value(), textMessageIds));
    }
    // Done after the loop, as erasing the current room inside it would invalidate the iterator the
    // loop advances.
    removeEmptyRooms(&map);
}

void UnreadTextMessagesSummaryCache::removeTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.find(userId);
    if (it != m_roomIdToUnreadTextMessageIdsMapByUserId.end())
        it.value().remove(roomId);
}

void UnreadTextMessagesSummaryCache::onMembershipChanged(qint64 userId, qint64 roomId, bool isMember)
{
    // A user not held needs no patch, and the DAO is then not asked for the room's last message.
    const auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.find(userId);
    if (it == m_roomIdToUnreadTextMessageIdsMapByUserId.end())
        return;
    if (!isMember) {
        it.value().remove(roomId);
        return;
    }
    // Only the newest id is read, through the room's index.
    if (!m_textMessageDao->lastTextMessageIdsByRoomIds(FlatSet<long long>{roomId}).isEmpty())
        removeUser(userId);
}

void UnreadTextMessagesSummaryCache::removeUser(qint64 userId)
{
    m_roomIdToUnreadTextMessageIdsMapByUserId.remove(userId);
}

void UnreadTextMessagesSummaryCache::clear()
{
    m_roomIdToUnreadTextMessageIdsMapByUserId.clear();
}

QByteArray UnreadTextMessagesSummaryCache::toByteArray() const
{
    ArgList args;
    for (auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.cbegin();
         it != m_roomIdToUnreadTextMessageIdsMapByUserId.cend(); ++it)
        args.appendByteArray(UnreadTextMessagesSummary(it.key(), it.value()).toByteArray());
    return args.data();
}

bool UnreadTextMessagesSummaryCache::fromByteArray(const QByteArray &bytes)
{
    // Filled apart from the held maps, which are replaced only at the end, so input that fails to
    // read leaves them as they were.
    QHash<qint64, RoomIdToUnreadTextMessageIdsMap> read;
    ArgReader reader(bytes);
    while (reader.hasNext()) {
        const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(reader.nextByteArray());
        if (summary.isNull())
            return false;
        RoomIdToUnreadTextMessageIdsMap map = summary.unreadTextMessageIdsByRoomIdMap();
        removeEmptyRooms(&map);
        read.insert(summary.userId(), map);
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    m_roomIdToUnreadTextMessageIdsMapByUserId = read;
    return true;
}

QString UnreadTextMessagesSummaryCache::toString() const
{
    QStringList users;
    for (auto it = m_roomIdToUnreadTextMessageIdsMapByUserId.cbegin();
         it != m_roomIdToUnreadTextMessageIdsMapByUserId.cend(); ++it) {
        // A user named anna with two unread messages in room 7 and one in room 9 gives anna(7:2,
        // 9:1). Rooms come in ascending id order, users in no fixed order.
        QStringList rooms;
        for (auto room = it.value().cbegin(); room != it.value().cend(); ++room)
            rooms.append(QString::number(room.key()) + u':' + QString::number(room.value().size()));
        const QString userName = m_storageCache->userDao()->findUserByUserId(it.key()).userName();
        users.append(userName + u'(' + rooms.join(QStringLiteral(", ")) + u')');
    }
    return QStringLiteral("UnreadTextMessagesSummaryCache[") + users.join(QStringLiteral(", ")) + u']';
}

} // namespace storage_cache_impl
