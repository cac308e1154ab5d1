#pragma once

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "MeetingSlot.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "TextMessageType.h"
#include "UnreadTextMessagesSummary.h"
#include "prime/FlatSet.h"
#include "time_util/TimeRange.h"

#include <QByteArray>
#include <QMap>

class TextMessageDao
{
public:
    virtual ~TextMessageDao() {}

    virtual qint64 nextTextMessageId() = 0;
    // A plain insert: an existing id fails.
    virtual void insertTextMessage(const TextMessage &textMessage) = 0;
    // Inserts the message unless one with its id is stored; false when nothing was written.
    virtual bool insertTextMessageUnlessStored(const TextMessage &textMessage) = 0;
    // Rewrites every column but the id; false when no row has the id.
    virtual bool updateTextMessage(const TextMessage &textMessage) = 0;
    virtual void deleteTextMessageByTextMessageId(qint64 textMessageId) = 0;
    virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
    virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
    // Both bounds included.
    virtual void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) = 0;
    virtual TextMessage findTextMessageByTextMessageId(qint64 textMessageId) = 0;
    virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) = 0;
    // The newest message id of each given room that holds messages, all read in one
    // read transaction; rooms without messages are missing.
    virtual QMap<qint64, qint64> lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds) = 0;
    virtual TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                                         const TextMessageType &textMessageType)
        = 0;
    // The slots of the meeting messages of those rooms, top-level or comment, in no
    // particular order: those of selectTextMessagesByRoomIdsAndTextMessageType with
    // Meeting, read from the id, room and properties columns alone.
    virtual QList<MeetingSlot> selectMeetingSlotsByRoomIds(const FlatSet<long long> &roomIds) = 0;
    virtual IssueChart issueChart(const IssueFilter &issueFilter) = 0;
    virtual FlatSet<long long> selectAllTextMessageIds() = 0;
    virtual FlatSet<long long> selectTextMessageIdsByUserId(qint64 userId) = 0;
    virtual FlatSet<long long> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds) = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) = 0;
    virtual QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) = 0;
    // The newest limit messages of the room above textMessageId, ascending.
    virtual TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit) = 0;
    // The limit messages of the thread nearest below textMessageId, ascending.
    virtual TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                            qint64 textMessageId, int limit)
        = 0;
    // The limit messages of the thread right after textMessageId, ascending.
    virtual TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                        qint64 textMessageId, int limit)
        = 0;
    virtual UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) = 0;
    virtual void setTextMessageReadTimestampsByTextMessageIds(const FlatSet<long long> &textMessageIds, qint64 userId,
                                                              qint64 readUtcMillis)
        = 0;
    // Returns the ids it marked.
    virtual FlatSet<long long> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                            qint64 readUtcMillis)
        = 0;
    virtual FlatSet<long long> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) = 0;
    virtual DiscussionChart discussionChartByRoomId(qint64 roomId) = 0;
    virtual qint64 textMessageCount() = 0;
    // Top-level messages created in [start, end); null when nothing qualifies.
    virtual EntityIdRange topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                                const TimeRange &timeRange)
        = 0;
};
