/*
 * Declares the text message part of the engine: a QObject class that implements the
 * TextMessageEngine interface on top of a Storage and an Engine. Writes and queries are public
 * overrides, so callers can work through the base interface, and engineEvent is the signal through
 * which the class can report changes. The private helpers split the writes into a validity check,
 * create and update steps that answer with a bool, and a delete that takes a whole set of ids.
 */
#pragma once

#include "TextMessageEngine.h"

// Forward declarations are enough here because the header uses these types only by pointer or
// reference; code that calls into them needs their full headers.
class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

// Q_OBJECT and the signal below mean that moc has to process this header, or the class will not
// link.
class TextMessageEngineImpl : public TextMessageEngine
{
    Q_OBJECT

public:
    // The class declares no destructor and holds both arguments as raw pointers, so it deletes
    // neither and both must outlive it.
    TextMessageEngineImpl(Storage *storage, Engine *engine);

    qint64 nextTextMessageId() override;
    // Takes the message as separate fields and hands back an id, while the overload below takes a
    // finished TextMessage and returns nothing, so its caller gets no result to check.
    qint64 createTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                             const TextMessageType &textMessageType, const TextMarkupType &textMarkupType,
                             const QString &text, const TextMessageProperties &properties) override;
    void createTextMessage(const TextMessage &textMessage) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void createOrUpdateTextMessages(const TextMessageSet &textMessages) override;
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) const override;
    TextMessage findPreviousTextMessageInRoom(qint64 textMessageId) const override;
    TextMessage lastTextMessageByRoomId(qint64 roomId) const override;
    // Maps room id to message id. QMap::value() gives 0 for a room without an entry, so use
    // contains() where the difference matters.
    QMap<qint64, qint64> lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds) const override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) const override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) const override;
    TextMessage lastTextMessageInMainThreadByUserIdAndRoomId(qint64 userId, qint64 roomId) const override;
    TextMessage lastTextMessageInDiscussionByUserIdAndParentTextMessageId(qint64 userId,
                                                                          qint64 parentTextMessageId) const override;
    TextMessageSet textMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds) const override;
    TextMessageSet textMessagesByTextMessageIdsAndUserId(const FlatSet<long long> &textMessageIds,
                                                         qint64 userId) const override;
    TextMessageSet textMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                           const TextMessageType &textMessageType) const override;
    IssueChart issueChart(const IssueFilter &issueFilter) const override;
    // A list and not a set, because the order by meeting time is part of the result.
    QList<long long> meetingTextMessageIdsByUserIdSortedByMeetingDateTime(qint64 userId) const override;
    QList<MeetingSlot> meetingSlotsByUserIdSortedByMeetingDateTime(qint64 userId) const override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) const override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) const override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) const override;
    FlatSet<long long> discussionTextMessageIdsByTopLevelTextMessageId(qint64 textMessageId) const override;
    FlatSet<long long> discussionUserIdsByTopLevelTextMessageId(qint64 textMessageId) const override;
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) const override;
    TextMessageSet latestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit) const override;
    // Unlike latestTextMessagesInRoom, the two paging calls also take a parent message id, placed
    // between two other ids of the same type; check the order at each call.
    TextMessageSet previousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId, qint64 textMessageId,
                                              int limit) const override;
    TextMessageSet nextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId, qint64 textMessageId,
                                          int limit) const override;
    void setTextMessageReadTimestamps(qint64 userId, const QMap<long long, long long> &readTimestamps) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) const override;
    void markAsReadTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds, qint64 userId) override;
    // The room comes first here, but lastTextMessageByUserIdAndRoomId takes the user first. Both
    // are qint64, so swapped arguments compile without a warning.
    void markAsReadAllUnreadTextMessagesInRoom(qint64 roomId, qint64 userId) override;
    FlatSet<long long> userIdsWhoCreatedTextMessagesInRoom(qint64 roomId) const override;
    qint64 textMessageCount() const override;

signals:
    // The event arrives by reference and may live only as long as the emit, so a slot that needs
    // it later has to keep its own copy.
    void engineEvent(const EngineEvent &event);

private:
    // The author and the room exist; logs a refusal.
    bool isAuthorAndRoomValid(const TextMessage &textMessage) const;
    bool doCreateTextMessage(const TextMessage &textMessage);
    // As doCreateTextMessage for a message the caller has just found not stored.
    bool doCreateTextMessageNotStored(const TextMessage &textMessage);
    // The non-const pointer lets the function hand a message back to the caller beside the bool
    // result.
    bool doUpdateTextMessage(const TextMessage &textMessage, TextMessage *oldTextMessage);
    void deleteTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds);

    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
