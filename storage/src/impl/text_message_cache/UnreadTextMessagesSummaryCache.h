#pragma once

#include "UnreadTextMessagesSummary.h"

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

class StorageCache;
class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// Per user asked about, the ids of the user's unread text messages by room: computed once
// from the database, then patched by every write and read mark of the text message cache.
class UnreadTextMessagesSummaryCache
{
public:
    UnreadTextMessagesSummaryCache(TextMessageDao *textMessageDao, StorageCache *storageCache);
    ~UnreadTextMessagesSummaryCache();

    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    // The given messages are now read by the user.
    void removeAllTextMessageIds(qint64 userId, const FlatSet<qint64> &textMessageIds);
    // Everything of the room is now read by the user.
    void removeTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId);
    // The user joined the room or left it: a room left, or joined without messages, is
    // patched; after joining a room with messages the summary is computed again when next
    // asked.
    void onMembershipChanged(qint64 userId, qint64 roomId, bool isMember);
    void removeUser(qint64 userId);

    void clear();
    qsizetype size() const { return m_roomIdToUnreadTextMessageIdsMapByUserId.size(); }
    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);
    QString toString() const;

private:
    Q_DISABLE_COPY_MOVE(UnreadTextMessagesSummaryCache)

    using RoomIdToUnreadTextMessageIdsMap = QMap<qint64, FlatSet<qint64>>;

    RoomIdToUnreadTextMessageIdsMap &getOrCreateRoomIdToUnreadTextMessageIdsMap(qint64 userId);
    static void removeEmptyRooms(RoomIdToUnreadTextMessageIdsMap *map);

    TextMessageDao *m_textMessageDao;
    QHash<qint64, RoomIdToUnreadTextMessageIdsMap> m_roomIdToUnreadTextMessageIdsMapByUserId;
    StorageCache *m_storageCache;
};

} // namespace storage_cache_impl
