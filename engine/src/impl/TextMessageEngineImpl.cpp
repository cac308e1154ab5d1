/*
 * Creates, changes, deletes and queries text messages and records who has read them, with the DAOs
 * below and engineEvent above. The helpers whose names start with do check and write but leave the
 * created or updated event to their callers, which can so announce one message or a whole batch.
 * Deletion goes message by message, comments before their parent, with an event for each. A
 * message whose keys or parent changed is deleted and inserted again. Deletion events may run
 * listeners in the middle of a loop, so messages read earlier may be outdated afterwards.
 */
#include "impl/TextMessageEngineImpl.h"

#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "LocalDataItemEngine.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationEngine.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>

namespace engine_impl {

TextMessageEngineImpl::TextMessageEngineImpl(Storage *storage, Engine *engine)
    : TextMessageEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

qint64 TextMessageEngineImpl::nextTextMessageId()
{
    return m_storage->textMessageDao()->nextTextMessageId();
}

// Both the author and the room must be stored before a message may be written. The author is
// tested first, so if both are missing only the author is logged.
bool TextMessageEngineImpl::isAuthorAndRoomValid(const TextMessage &textMessage) const
{
    if (m_storage->userDao()->findUserByUserId(textMessage.userId()).isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(textMessage.userId());
        return false;
    }
    if (m_storage->roomDao()->findRoomByRoomId(textMessage.roomId()).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(textMessage.roomId());
        return false;
    }
    return true;
}

// Refuses an id that is already in use and leaves the other checks and the insert to
// doCreateTextMessageNotStored. It emits nothing, and false means that nothing was written.
bool TextMessageEngineImpl::doCreateTextMessage(const TextMessage &textMessage)
{
    if (!m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessage.textMessageId()).isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageAlreadyExistsWithTextMessageId(
            textMessage.textMessageId());
        return false;
    }
    return doCreateTextMessageNotStored(textMessage);
}

// Does not look the id up, so the caller must already know that it is free.
// createOrUpdateTextMessages knows this from its query for the whole set.
bool TextMessageEngineImpl::doCreateTextMessageNotStored(const TextMessage &textMessage)
{
    if (!isAuthorAndRoomValid(textMessage))
        return false;
    m_storage->textMessageDao()->insertTextMessage(textMessage);
    return true;
}

// Assembles a message from its parts, with one clock reading for all its times, and stores it
// through the overload below. The returned id is the one assigned to the message; whether it was
// stored shows in the created event.
qint64 TextMessageEngineImpl::createTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                                const TextMessageType &textMessageType,
                                                const TextMarkupType &textMarkupType, const QString &text,
                                                const TextMessageProperties &properties)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    TextMessageProperties adjusted = properties;
    adjusted.setLastEditedUtcMillis(now);
    // Read timestamps passed in by the caller are dropped, and the author counts as having read
    // the message on creation. If user 5 writes at 1000, the only entry is 5 with 1000.
    adjusted.textMessageReadTimestampsRef().clear();
    adjusted.textMessageReadTimestampsRef().insert(userId, now);
    const qint64 textMessageId = nextTextMessageId();
    createTextMessage(TextMessage(textMessageId, userId, roomId, parentTextMessageId, textMessageType, textMarkupType,
                                  text, adjusted, now, now));
    return textMessageId;
}

void TextMessageEngineImpl::createTextMessage(const TextMessage &textMessage)
{
    if (!doCreateTextMessage(textMessage)) {
        qDebug() << "doCreateTextMessage failed";
        return;
    }
    // The flag is true here and false in createOrUpdateTextMessages, so listeners can tell a
    // single creation from a batch.
    emit engineEvent(TextMessagesCreatedEngineEvent(TextMessageSet(textMessage), true));
}

// Replaces a stored message and hands its earlier version back through oldTextMessage, which is
// set only when the result is true. The updated event is left to the caller, but the branch for
// changed keys does emit deletion events.
bool TextMessageEngineImpl::doUpdateTextMessage(const TextMessage &textMessage, TextMessage *oldTextMessage)
{
    TextMessageDao *dao = m_storage->textMessageDao();
    const TextMessage stored = dao->findTextMessageByTextMessageId(textMessage.textMessageId());
    if (stored.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessage.textMessageId());
        return false;
    }
    // Checked before anything is written, also when the keys changed: a refused message
    // must not cost the stored one.
    if (!isAuthorAndRoomValid(textMessage))
        return false;
    // With the same keys and parent the message can be updated in place. Otherwise it is deleted
    // and inserted again, and the deletion also takes its comments and attachments along.
    if (TextMessage::isEqualByDatabaseKeysAndParent(textMessage, stored)) {
        dao->updateTextMessage(textMessage);
    } else {
        qWarning() << "TextMessage database keys or parent changed";
        deleteTextMessageByTextMessageId(textMessage.textMessageId());
        doCreateTextMessage(textMessage);
    }
    *oldTextMessage = stored;
    return true;
}

// If the keys or the parent changed, listeners receive the deleted event first and then the
// updated event with the old version in it.
void TextMessageEngineImpl::updateTextMessage(const TextMessage &textMessage)
{
    TextMessage oldTextMessage;
    if (!doUpdateTextMessage(textMessage, &oldTextMessage))
        return;
    emit engineEvent(
        TextMessagesUpdatedEngineEvent(TextMessageSet(textMessage), TextMessageSet(oldTextMessage)));
}

// Sorts a batch into created and updated messages and announces each group with one event after
// the loop. A refused message is logged and left out while the others go on. Take message 1 as
// new, 2 as stored with equal keys and 3 as stored under another parent and without comments:
// created holds 1 and 3, updated holds 2, and 3 also causes a deleted event.
void TextMessageEngineImpl::createOrUpdateTextMessages(const TextMessageSet &textMessages)
{
    QList<TextMessage> created;
    QList<TextMessage> updated;
    QList<TextMessage> old;
    // The stored versions of the whole set come with one query. They stay true while only
    // this loop writes; a deletion announces events whose listeners may change anything,
    // so after one each message is looked up on its turn.
    const TextMessageSet storedBefore =
        m_storage->textMessageDao()->selectTextMessagesByTextMessageIds(textMessages.textMessageIds());
    bool isStoredBeforeCurrent = true;
    for (const TextMessage &textMessage : textMessages) {
        const TextMessage stored = isStoredBeforeCurrent
            ? storedBefore.findByTextMessageId(textMessage.textMessageId())
            : findTextMessageByTextMessageId(textMessage.textMessageId());
        // While the first query is current, a miss in it proves that the id is free, which saves
        // the second lookup in doCreateTextMessage. After a deletion a missing message takes the
        // path at the end of the loop instead.
        if (stored.isNull() && isStoredBeforeCurrent) {
            if (doCreateTextMessageNotStored(textMessage))
                created.append(textMessage);
            continue;
        }
        if (!stored.isNull()) {
            // An update in place announces nothing by itself, so storedBefore stays usable. Both
            // lists grow together, so each updated message has its old version.
            if (TextMessage::isEqualByDatabaseKeysAndParent(textMessage, stored)) {
                TextMessage oldTextMessage;
                if (doUpdateTextMessage(textMessage, &oldTextMessage)) {
                    updated.append(textMessage);
                    old.append(oldTextMessage);
                }
                continue;
            }
            // This must come before the deletion, or a message refused for its author or room
            // would already have lost its stored version.
            if (!isAuthorAndRoomValid(textMessage))
                continue;
            // The deletion also removes comments, which may be in the same set. If 10 is moved and
            // its comment 12 follows, 12 is gone when its turn comes; the fresh lookup shows that,
            // and 12 is created again instead of updated.
            deleteTextMessageByTextMessageId(textMessage.textMessageId());
            isStoredBeforeCurrent = false;
        }
        if (doCreateTextMessage(textMessage))
            created.append(textMessage);
    }
    // The set is walked in ascending id, so the lists are sorted already.
    if (!created.isEmpty())
        emit engineEvent(TextMessagesCreatedEngineEvent(TextMessageSet(created), false));
    if (!updated.isEmpty())
        emit engineEvent(TextMessagesUpdatedEngineEvent(TextMessageSet(updated), TextMessageSet(old)));
}

// Works from the bottom up: comments by recursion, then the attachments, then the message and its
// event. For message 10 with comments 11 and 12, the events for 11 and 12 come before the one for
// 10.
void TextMessageEngineImpl::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    TextMessageDao *dao = m_storage->textMessageDao();
    // Read before the deletion because the event carries the full message, which storage can no
    // longer supply afterwards.
    const TextMessage stored = dao->findTextMessageByTextMessageId(textMessageId);
    if (stored.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return;
    }
    // The chart is a local copy, so the deletions made by the recursion do not disturb the loop
    // over the comments. It is read for the whole room on each call, including the recursive ones.
    const DiscussionChart chart = dao->discussionChartByRoomId(stored.roomId());
    if (chart.hasChildren(textMessageId)) {
        for (const qint64 childId : chart.childrenTextMessageIds(textMessageId))
            deleteTextMessageByTextMessageId(childId);
    }
    const AttachmentSet attachments = m_storage->attachmentDao()->selectAttachmentsByTextMessageId(textMessageId);
    for (const Attachment &attachment : attachments)
        m_engine->attachmentEngine()->deleteAttachmentByAttachmentId(attachment.attachmentId());
    dao->deleteTextMessageByTextMessageId(textMessageId);
    emit engineEvent(TextMessageDeletedEngineEvent(stored));
}

// Each message is deleted and announced separately. If the set holds a parent and its comment, the
// comment may already be gone with the parent; its own turn then only logs that it was not found.
void TextMessageEngineImpl::deleteTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds)
{
    for (const qint64 textMessageId : textMessageIds)
        deleteTextMessageByTextMessageId(textMessageId);
}

// Comments by other users go too if they belong to a message of this user, since the deletion
// follows the discussion and not the author.
void TextMessageEngineImpl::deleteTextMessagesByUserId(qint64 userId)
{
    deleteTextMessagesByTextMessageIds(m_storage->textMessageDao()->selectTextMessageIdsByUserId(userId));
}

// The map serves only as a source of the room's message ids; its timestamps are not used.
void TextMessageEngineImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    deleteTextMessagesByTextMessageIds(m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId).entityIds());
}

// The range selects the messages to start from. Comments of a selected message are deleted even if
// their own ids lie outside it.
void TextMessageEngineImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    deleteTextMessagesByTextMessageIds(
        m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId, range).entityIds());
}

TextMessage TextMessageEngineImpl::findTextMessageByTextMessageId(qint64 textMessageId) const
{
    return m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
}

// Finds the message's neighbour in the room's id map. With the keys 4, 9 and 15, the result for 9
// is message 4, and for 4 it is a null message.
TextMessage TextMessageEngineImpl::findPreviousTextMessageInRoom(qint64 textMessageId) const
{
    const TextMessage textMessage = m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull())
        return TextMessage();
    const EntityIdToLastModifiedMap map = textMessageIdToLastModifiedMap(textMessage.roomId());
    const auto it = map.constFind(textMessageId);
    // The first entry has no predecessor, and std::prev on the begin iterator would be undefined
    // behaviour. The same return covers an id that the map does not hold.
    if (it == map.cend() || it == map.cbegin())
        return TextMessage();
    return m_storage->textMessageDao()->findTextMessageByTextMessageId(std::prev(it).key());
}

// Asks for a single message with a limit of 1. A room without messages gives a null TextMessage.
TextMessage TextMessageEngineImpl::lastTextMessageByRoomId(qint64 roomId) const
{
    const TextMessageSet latest = m_storage->textMessageDao()->selectLatestTextMessagesInRoom(roomId, 0, 1);
    return latest.isEmpty() ? TextMessage() : latest.at(latest.size() - 1);
}

QMap<qint64, qint64> TextMessageEngineImpl::lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds) const
{
    return m_storage->textMessageDao()->lastTextMessageIdsByRoomIds(roomIds);
}

TextMessage TextMessageEngineImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) const
{
    return m_storage->textMessageDao()->lastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageEngineImpl::lastTopLevelTextMessageInRoom(qint64 roomId) const
{
    return m_storage->textMessageDao()->lastTopLevelTextMessageInRoom(roomId);
}

// Walks the user's message ids in the room from the back and returns the first message that is not
// a comment. With ids 3, 8 and 11, where 11 is a comment, the result is 8. Each step loads one
// message, so many recent comments mean as many lookups.
TextMessage TextMessageEngineImpl::lastTextMessageInMainThreadByUserIdAndRoomId(qint64 userId, qint64 roomId) const
{
    const QList<long long> ids = m_storage->textMessageDao()->selectTextMessageIdsByUserIdAndRoomId(userId, roomId)
                                     .values();
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const TextMessage textMessage = findTextMessageByTextMessageId(*it);
        if (!textMessage.isNull() && !textMessage.isComment())
            return textMessage;
    }
    return TextMessage();
}

// Searches the discussion from its end for a message by this user. If the user wrote no comment
// but did write the parent, the parent is the result.
TextMessage TextMessageEngineImpl::lastTextMessageInDiscussionByUserIdAndParentTextMessageId(
    qint64 userId, qint64 parentTextMessageId) const
{
    FlatSet<long long> ids = discussionTextMessageIdsByTopLevelTextMessageId(parentTextMessageId);
    // The parent takes part in the search as well, so it is added unless it already stands at the
    // front.
    if (ids.isEmpty() || *ids.begin() != parentTextMessageId)
        ids.insert(parentTextMessageId);
    const QList<long long> &list = ids.values();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const TextMessage textMessage = findTextMessageByTextMessageId(*it);
        if (!textMessage.isNull() && textMessage.userId() == userId)
            return textMessage;
    }
    return TextMessage();
}

TextMessageSet TextMessageEngineImpl::textMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds) const
{
    return m_storage->textMessageDao()->selectTextMessagesByTextMessageIds(textMessageIds);
}

// Keeps only messages in rooms the user is related to. The others are dropped without a log entry,
// so the result can be smaller than the set of ids. The room ids are read once and serve for all
// messages.
TextMessageSet TextMessageEngineImpl::textMessagesByTextMessageIdsAndUserId(const FlatSet<long long> &textMessageIds,
                                                                            qint64 userId) const
{
    const TextMessageSet all = m_storage->textMessageDao()->selectTextMessagesByTextMessageIds(textMessageIds);
    const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
    QList<TextMessage> visible;
    for (const TextMessage &textMessage : all) {
        if (roomIds.contains(textMessage.roomId()))
            visible.append(textMessage);
    }
    return TextMessageSet(visible);
}

TextMessageSet TextMessageEngineImpl::textMessagesByRoomIdsAndTextMessageType(
    const FlatSet<long long> &roomIds, const TextMessageType &textMessageType) const
{
    return m_storage->textMessageDao()->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
}

IssueChart TextMessageEngineImpl::issueChart(const IssueFilter &issueFilter) const
{
    return m_storage->textMessageDao()->issueChart(issueFilter);
}

// Collects the meeting slots of all rooms the user is in and orders them by start time.
QList<MeetingSlot> TextMessageEngineImpl::meetingSlotsByUserIdSortedByMeetingDateTime(qint64 userId) const
{
    // Only ids, rooms and slots are read: the messages themselves are not built. Equal
    // starts keep the ascending id order.
    const FlatSet<long long> roomIds = m_engine->roomEngine()->roomsByUserId(userId).roomIds();
    QList<MeetingSlot> sorted = m_storage->textMessageDao()->selectMeetingSlotsByRoomIds(roomIds);
    // std::sort does not keep equal elements in order, so ties are settled by id. Slots with ids
    // 1, 2 and 3 that start at 900, 500 and 900 come out as 2, 1, 3.
    std::sort(sorted.begin(), sorted.end(), [](const MeetingSlot &a, const MeetingSlot &b) {
        const qint64 aStart = a.dateTimeDuration.dateTimeUtcMillis();
        const qint64 bStart = b.dateTimeDuration.dateTimeUtcMillis();
        return aStart != bStart ? aStart < bStart : a.textMessageId < b.textMessageId;
    });
    return sorted;
}

QList<long long> TextMessageEngineImpl::meetingTextMessageIdsByUserIdSortedByMeetingDateTime(qint64 userId) const
{
    QList<long long> result;
    for (const MeetingSlot &meeting : meetingSlotsByUserIdSortedByMeetingDateTime(userId))
        result.append(meeting.textMessageId);
    return result;
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedMap(qint64 roomId) const
{
    return m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId);
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedMap(qint64 roomId,
                                                                               const EntityIdRange &range) const
{
    return m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId, range);
}

DiscussionChart TextMessageEngineImpl::discussionChartByRoomId(qint64 roomId) const
{
    return m_storage->textMessageDao()->discussionChartByRoomId(roomId);
}

// Accepts only a top-level message. An unknown id or a comment is logged and gives an empty set,
// which callers cannot tell from a message without comments.
FlatSet<long long> TextMessageEngineImpl::discussionTextMessageIdsByTopLevelTextMessageId(qint64 textMessageId) const
{
    const TextMessage textMessage = findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return {};
    }
    if (textMessage.isComment()) {
        qCritical().noquote() << EngineError::msgTopLevelTextMessageExpectedByTextMessageId(textMessageId);
        return {};
    }
    return discussionChartByRoomId(textMessage.roomId()).childrenTextMessageIds(textMessageId);
}

// Each commenting user appears once however many comments he wrote. The author of the top-level
// message is included only if he also commented.
FlatSet<long long> TextMessageEngineImpl::discussionUserIdsByTopLevelTextMessageId(qint64 textMessageId) const
{
    FlatSet<long long> userIds;
    for (const qint64 commentId : discussionTextMessageIdsByTopLevelTextMessageId(textMessageId)) {
        const TextMessage comment = findTextMessageByTextMessageId(commentId);
        if (comment.isNull()) {
            qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(commentId);
            continue;
        }
        userIds.insert(comment.userId());
    }
    return userIds;
}

QByteArray TextMessageEngineImpl::textMessageSummaryChecksum(qint64 roomId, int pageSize) const
{
    return m_storage->textMessageDao()->textMessageSummaryChecksum(roomId, pageSize);
}

TextMessageSet TextMessageEngineImpl::latestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit) const
{
    return m_storage->textMessageDao()->selectLatestTextMessagesInRoom(roomId, textMessageId, limit);
}

TextMessageSet TextMessageEngineImpl::previousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                 qint64 textMessageId, int limit) const
{
    return m_storage->textMessageDao()->selectPreviousTextMessagesInRoom(roomId, parentTextMessageId, textMessageId,
                                                                        limit);
}

TextMessageSet TextMessageEngineImpl::nextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                             qint64 textMessageId, int limit) const
{
    return m_storage->textMessageDao()->selectNextTextMessagesInRoom(roomId, parentTextMessageId, textMessageId,
                                                                    limit);
}

// Sets one reader's timestamps, given per message id. Entries with an unknown message, or with a
// room the reader is not related to, are logged and skipped; the rest share a single updated
// event, which is left out if no entry was applied.
void TextMessageEngineImpl::setTextMessageReadTimestamps(qint64 userId,
                                                         const QMap<long long, long long> &readTimestamps)
{
    TextMessageDao *dao = m_storage->textMessageDao();
    const FlatSet<qint64> readerRoomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
    QList<TextMessage> updated;
    QList<TextMessage> old;
    for (auto it = readTimestamps.cbegin(); it != readTimestamps.cend(); ++it) {
        const TextMessage stored = dao->findTextMessageByTextMessageId(it.key());
        if (stored.isNull()) {
            qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(it.key());
            continue;
        }
        if (!readerRoomIds.contains(stored.roomId())) {
            qCritical().noquote() << "Cannot set read timestamp because the reader is not related to the room in "
                                     "which the text message is located.";
            continue;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        TextMessage copy = stored;
        // The value is limited to the range from 0 to the current time. With a clock at 1000, 5000
        // becomes 1000, -3 becomes 0 and 700 stays, so no message can count as read in the future.
        copy.propertiesRef().textMessageReadTimestampsRef().insert(
            userId, std::max<qint64>(0, std::min(it.value(), now)));
        // The modification time is the moment of this write, not the read time that was passed in.
        copy.setLastModifiedUtcMillis(now);
        dao->updateTextMessage(copy);
        updated.append(copy);
        old.append(stored);
    }
    if (!updated.isEmpty())
        emit engineEvent(TextMessagesUpdatedEngineEvent(TextMessageSet(updated), TextMessageSet(old)));
}

UnreadTextMessagesSummary TextMessageEngineImpl::unreadTextMessagesSummaryByUserId(qint64 userId) const
{
    return m_storage->textMessageDao()->unreadTextMessagesSummaryByUserId(userId);
}

// Writes one shared timestamp for all the ids and passes the same ids and time on for sending, so
// the stored and the sent values agree. The event names only the user, not the messages.
void TextMessageEngineImpl::markAsReadTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds,
                                                                   qint64 userId)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_storage->textMessageDao()->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, now);
    m_engine->localDataItemEngine()->scheduleSendingTextMessagesReadTimestampsToServer(textMessageIds, now);
    emit engineEvent(TextMessagesMarkedAsReadEngineEvent(userId));
}

void TextMessageEngineImpl::markAsReadAllUnreadTextMessagesInRoom(qint64 roomId, qint64 userId)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The DAO picks the unread messages itself and returns the ids it marked. Only these are
    // scheduled for sending, so messages that were read earlier are not reported again with a
    // newer time.
    const FlatSet<long long> marked
        = m_storage->textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, now);
    m_engine->localDataItemEngine()->scheduleSendingTextMessagesReadTimestampsToServer(marked, now);
    emit engineEvent(TextMessagesMarkedAsReadEngineEvent(userId));
}

FlatSet<long long> TextMessageEngineImpl::userIdsWhoCreatedTextMessagesInRoom(qint64 roomId) const
{
    return m_storage->textMessageDao()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
}

qint64 TextMessageEngineImpl::textMessageCount() const
{
    return m_storage->textMessageDao()->textMessageCount();
}

} // namespace engine_impl
