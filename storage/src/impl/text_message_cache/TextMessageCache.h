/*
 * Serves text message queries from a set of in-memory pieces laid over another TextMessageDao. The
 * message hash, the unread summaries and the author ids load what they lack from the DAO beneath,
 * while the checksums get their data through this class itself. Writes go the other way: the
 * database is written first, and then the notify methods pass the message, in its new and old form
 * for an update, to the pieces. That order matters because the author ids may read the database
 * while being notified, and a notification sent too early would make them hold the state before
 * the write.
 */
#pragma once

#include "TextMessageDao.h"
#include "impl/text_message_cache/DiscussionChartCache.h"
#include "impl/text_message_cache/IssueChartCache.h"
#include "impl/text_message_cache/MeetingSlotCache.h"
#include "impl/text_message_cache/TextMessageHash.h"
#include "impl/text_message_cache/TextMessageIdToLastModifiedCache.h"
#include "impl/text_message_cache/TextMessageSummaryChecksumCache.h"
#include "impl/text_message_cache/UnreadTextMessagesSummaryCache.h"
#include "impl/text_message_cache/UserIdsByRoomIdCache.h"

#include <QByteArray>
#include <QString>

class StorageCache;

namespace storage_cache_impl {

// The TextMessageDao of the storage cache: answers the frequent and costly questions from
// its pieces, forwards the rest, and after every write that reached the database tells
// each piece (or empties them all), so that no piece serves a stale answer.
class TextMessageCache : public TextMessageDao
{
public:
    TextMessageCache(TextMessageDao *textMessageDao, StorageCache *storageCache);
    ~TextMessageCache() override;

    qint64 nextTextMessageId() override;
    void insertTextMessage(const TextMessage &textMessage) override;
    bool insertTextMessageUnlessStored(const TextMessage &textMessage) override;
    bool updateTextMessage(const TextMessage &textMessage) override;
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override;
    QMap<qint64, qint64> lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds) override;
    TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                                 const TextMessageType &textMessageType) override;
    QList<MeetingSlot> selectMeetingSlotsByRoomIds(const FlatSet<long long> &roomIds) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    FlatSet<long long> selectAllTextMessageIds() override;
    FlatSet<long long> selectTextMessageIdsByUserId(qint64 userId) override;
    FlatSet<long long> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    // The checksum piece calls this overload on the cache itself to get a room's map, so a change
    // to what the map contains also changes the checksums computed from it.
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) override;
    TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit) override;
    TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId, qint64 textMessageId,
                                                    int limit) override;
    TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId, qint64 textMessageId,
                                                int limit) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<long long> &textMessageIds, qint64 userId,
                                                      qint64 readUtcMillis) override;
    FlatSet<long long> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                    qint64 readUtcMillis) override;
    FlatSet<long long> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    qint64 textMessageCount() override;
    EntityIdRange topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                        const TimeRange &timeRange) override;

    // The user joined the room or left it.
    void onMembershipChanged(qint64 userId, qint64 roomId, bool isMember);
    // A room the table did not hold: it has no messages yet.
    void onRoomCreated(qint64 roomId);

    void clear();
    // The unread summaries and the checksums have a byte form of their own; the message hash and
    // the author ids have none and fill again from the database as they are asked.
    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);
    QString toString() const;

private:
    // The checksum piece keeps a pointer to this object, both in a field and in its loader. A
    // copied or moved-to cache would carry a piece that still asks the old object.
    Q_DISABLE_COPY_MOVE(TextMessageCache)

    void notifyInserted(const TextMessage &textMessage);
    // The new message comes first, as in the pieces' own handlers; both have the same type, so
    // swapped arguments would compile. For a message moved from room 5 to room 7, a swap would
    // take the id out of room 7's map and put it in room 5's.
    void notifyUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
    void notifyDeleted(const TextMessage &textMessage);

    TextMessageDao *m_textMessageDao;
    TextMessageHash m_textMessageHash;
    TextMessageIdToLastModifiedCache m_textMessageIdToLastModifiedCache;
    // Needs the storage cache too, to find the members of a room when a message arrives and the
    // user names for its text form.
    UnreadTextMessagesSummaryCache m_unreadTextMessagesSummaryCache;
    TextMessageSummaryChecksumCache m_textMessageSummaryChecksumCache;
    UserIdsByRoomIdCache m_userIdsByRoomIdCache;
    DiscussionChartCache m_discussionChartCache;
    IssueChartCache m_issueChartCache;
    MeetingSlotCache m_meetingSlotCache;
};

} // namespace storage_cache_impl
