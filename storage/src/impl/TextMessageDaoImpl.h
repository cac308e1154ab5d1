/*
 * Declares the text message DAO that works through a DaoImplNeeds pointer and turns statement rows
 * into TextMessage values. Callers are meant to reach it through the TextMessageDao interface: the
 * public operations are overrides, so a signature that drifts from the interface stops the build.
 * The object's only state is that pointer, so results are handed back by value and no message is
 * kept in a member.
 */
#pragma once

#include "TextMessageDao.h"

// Declared outside the namespace because the wrapper is a global type, while DaoImplNeeds belongs
// to storage_impl. Moving this line inside would declare a different type. Forward declarations
// are enough here since the header uses both only through pointers.
class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class TextMessageDaoImpl : public TextMessageDao
{
public:
    // The pointer is kept for later calls, so what it points to must outlive this object.
    explicit TextMessageDaoImpl(DaoImplNeeds *needs);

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
    // A QMap holds one value per key, so the result has at most one message id per room. Reading
    // an absent room with value() gives 0 unless the caller passes another default.
    QMap<qint64, qint64> lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds) override;
    TextMessageSet selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                                 const TextMessageType &textMessageType) override;
    QList<MeetingSlot> selectMeetingSlotsByRoomIds(const FlatSet<long long> &roomIds) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    // qint64 is Qt's name for long long, so FlatSet<long long> and FlatSet<qint64> are the same
    // type.
    FlatSet<long long> selectAllTextMessageIds() override;
    FlatSet<long long> selectTextMessageIdsByUserId(qint64 userId) override;
    FlatSet<long long> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds) override;
    // Both overloads must stay declared here: overriding just one would hide the other from calls
    // made through this class.
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) override;
    TextMessageSet selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit) override;
    TextMessageSet selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                    qint64 textMessageId, int limit) override;
    TextMessageSet selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                qint64 textMessageId, int limit) override;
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

    // Static, so it has no access to m_needs and must build the message from the statement alone.
    static TextMessage fromRow(SQLiteStatementWrapper *row);

private:
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
