#pragma once

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "MeetingSlot.h"
#include "TextMarkupType.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "TextMessageSet.h"
#include "TextMessageType.h"
#include "UnreadTextMessagesSummary.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Text messages: chat messages, comments, issues and meetings, with their read times.
class TextMessageEngine : public QObject
{
public:
    explicit TextMessageEngine(QObject *parent) : QObject(parent) {}
    ~TextMessageEngine() override = default;

    virtual qint64 nextTextMessageId() = 0;
    // Builds a new message written now by the author; returns its id (also when refused).
    virtual qint64 createTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                     const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
                                     const QString &text, const TextMessageProperties &properties) = 0;
    virtual void createTextMessage(const TextMessage &textMessage) = 0;
    virtual void updateTextMessage(const TextMessage &textMessage) = 0;
    virtual void createOrUpdateTextMessages(const TextMessageSet &textMessages) = 0;
    virtual void deleteTextMessageByTextMessageId(qint64 textMessageId) = 0;
    virtual void deleteTextMessagesByUserId(qint64 userId) = 0;
    virtual void deleteTextMessagesByRoomId(qint64 roomId) = 0;
    virtual void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) = 0;
    virtual TextMessage findTextMessageByTextMessageId(qint64 textMessageId) const = 0;
    virtual TextMessage findPreviousTextMessageInRoom(qint64 textMessageId) const = 0;
    virtual TextMessage lastTextMessageByRoomId(qint64 roomId) const = 0;
    // The newest message id of each given room that holds messages (rooms without any are
    // missing), read in one read transaction.
    virtual QMap<qint64, qint64> lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds) const = 0;
    virtual TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) const = 0;
    virtual TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) const = 0;
    virtual TextMessage lastTextMessageInMainThreadByUserIdAndRoomId(qint64 userId, qint64 roomId) const = 0;
    virtual TextMessage lastTextMessageInDiscussionByUserIdAndParentTextMessageId(qint64 userId,
                                                                                  qint64 parentTextMessageId) const
        = 0;
    // The stored messages of these ids, the ones held in memory without a query and the
    // others with one.
    virtual TextMessageSet textMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds) const = 0;
    virtual TextMessageSet textMessagesByTextMessageIdsAndUserId(const FlatSet<long long> &textMessageIds,
                                                                 qint64 userId) const = 0;
    virtual TextMessageSet textMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                                   const TextMessageType &textMessageType) const = 0;
    virtual IssueChart issueChart(const IssueFilter &issueFilter) const = 0;
    virtual QList<long long> meetingTextMessageIdsByUserIdSortedByMeetingDateTime(qint64 userId) const = 0;
    // The slots of the meetings of meetingTextMessageIdsByUserIdSortedByMeetingDateTime, in
    // its order (equal starts by ascending id), without building the messages.
    virtual QList<MeetingSlot> meetingSlotsByUserIdSortedByMeetingDateTime(qint64 userId) const = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) const = 0;
    virtual EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId,
                                                                     const EntityIdRange &range) const = 0;
    virtual DiscussionChart discussionChartByRoomId(qint64 roomId) const = 0;
    virtual FlatSet<long long> discussionTextMessageIdsByTopLevelTextMessageId(qint64 textMessageId) const = 0;
    virtual FlatSet<long long> discussionUserIdsByTopLevelTextMessageId(qint64 textMessageId) const = 0;
    virtual QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) const = 0;
    virtual TextMessageSet latestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit) const = 0;
    virtual TextMessageSet previousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                      qint64 textMessageId, int limit) const = 0;
    virtual TextMessageSet nextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId, qint64 textMessageId,
                                                  int limit) const = 0;
    // Applies read times reported for a reader (clamped to [0, now]).
    virtual void setTextMessageReadTimestamps(qint64 userId, const QMap<long long, long long> &readTimestamps) = 0;
    virtual UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) const = 0;
    // Records the current user's reading now and queues it for the server.
    virtual void markAsReadTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds, qint64 userId) = 0;
    virtual void markAsReadAllUnreadTextMessagesInRoom(qint64 roomId, qint64 userId) = 0;
    virtual FlatSet<long long> userIdsWhoCreatedTextMessagesInRoom(qint64 roomId) const = 0;
    virtual qint64 textMessageCount() const = 0;
};
