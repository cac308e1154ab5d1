/*
 * Stands before the text message DAO and spreads its work over several pieces, each keeping one
 * kind of answer in memory. Reads go to the piece that holds their answer, or straight to the DAO
 * where no piece does. A single-row write goes to the database first and is then told to every
 * piece through one of the notify methods; bulk deletes and failed writes empty all pieces
 * instead. Some of the pieces can be saved to bytes and restored.
 */
#include "impl/text_message_cache/TextMessageCache.h"

#include "StorageCache.h"

#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

// The checksum piece gets this cache itself while it is still being constructed, so that piece may
// keep the pointer but must not call through it in its constructor. The pieces load through the
// DAO given here, which must outlive them.
TextMessageCache::TextMessageCache(TextMessageDao *textMessageDao, StorageCache *storageCache)
    : m_textMessageDao(textMessageDao)
    , m_textMessageHash(textMessageDao)
    , m_textMessageIdToLastModifiedCache(textMessageDao)
    , m_unreadTextMessagesSummaryCache(textMessageDao, storageCache)
    , m_textMessageSummaryChecksumCache(this)
    , m_userIdsByRoomIdCache(textMessageDao)
    , m_discussionChartCache(textMessageDao)
    , m_issueChartCache(textMessageDao, storageCache)
    , m_meetingSlotCache(textMessageDao)
{
}

TextMessageCache::~TextMessageCache() = default;

qint64 TextMessageCache::nextTextMessageId()
{
    return m_textMessageDao->nextTextMessageId();
}

// For callers that expect a new id: a duplicate is only logged, the stored row stays as it was and
// no piece is told.
void TextMessageCache::insertTextMessage(const TextMessage &textMessage)
{
    if (!insertTextMessageUnlessStored(textMessage))
        qCritical() << "TextMessage already exists in database.";
}

bool TextMessageCache::insertTextMessageUnlessStored(const TextMessage &textMessage)
{
    // One statement looks for the id and writes the row; the count of rows it wrote tells
    // which, so no read goes before or after it.
    if (!m_textMessageDao->insertTextMessageUnlessStored(textMessage))
        return false;
    // Reached only when a row was written. Telling the pieces about a duplicate would count the
    // same message twice, for example in a discussion chart.
    notifyInserted(textMessage);
    return true;
}

// Reads the old version, writes the new one, then tells the pieces about both. False means that
// the message was not found or that the DAO reported a failure; both are logged.
bool TextMessageCache::updateTextMessage(const TextMessage &textMessage)
{
    // The hash holds only the database's versions.
    const TextMessage oldTextMessage = m_textMessageHash.findTextMessageByTextMessageId(textMessage.textMessageId());
    // Without an old version the pieces could not take back what they hold for it, so nothing is
    // written.
    if (oldTextMessage.isNull()) {
        qCritical() << "TextMessage not found in database.";
        return false;
    }
    if (!m_textMessageDao->updateTextMessage(textMessage)) {
        qCritical() << "Could not update TextMessage in database.";
        // Whatever the statement did, no piece may keep answering from before it.
        clear();
        return false;
    }
    // The old version was copied before the write, so it still shows the room and type the message
    // had.
    notifyUpdated(textMessage, oldTextMessage);
    return true;
}

// An unknown id is logged and otherwise ignored.
void TextMessageCache::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    // Has to come before the delete: the pieces need the message's room and type to find what to
    // drop, and afterwards the row is gone.
    const TextMessage textMessage = m_textMessageHash.findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        qCritical() << "TextMessage not found in database.";
        return;
    }
    m_textMessageDao->deleteTextMessageByTextMessageId(textMessageId);
    // Comes after the delete, so a piece that loads again from the database no longer finds the
    // row.
    notifyDeleted(textMessage);
}

// The messages removed are not known one by one here, so there is nothing to pass to notifyDeleted
// and every piece is emptied, for other users' messages as well.
void TextMessageCache::deleteTextMessagesByUserId(qint64 userId)
{
    // Emptying comes first, so a delete that throws partway leaves no answers held from before it.
    clear();
    m_textMessageDao->deleteTextMessagesByUserId(userId);
}

// Empties the pieces for all rooms, not just this one, for the same reason as the delete by user.
void TextMessageCache::deleteTextMessagesByRoomId(qint64 roomId)
{
    clear();
    m_textMessageDao->deleteTextMessagesByRoomId(roomId);
}

// Even a narrow range empties everything, so the next reads of each kind load from the database
// again.
void TextMessageCache::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    clear();
    m_textMessageDao->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
}

TextMessage TextMessageCache::findTextMessageByTextMessageId(qint64 textMessageId)
{
    return m_textMessageHash.findTextMessageByTextMessageId(textMessageId);
}

// No piece holds this answer: each call is a query, and writes have nothing to keep current for
// it. The same goes for the other methods here that call m_textMessageDao directly.
TextMessage TextMessageCache::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_textMessageDao->lastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageCache::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    return m_textMessageDao->lastTopLevelTextMessageInRoom(roomId);
}

QMap<qint64, qint64> TextMessageCache::lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds)
{
    return m_textMessageDao->lastTextMessageIdsByRoomIds(roomIds);
}

TextMessageSet TextMessageCache::selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                                               const TextMessageType &textMessageType)
{
    return m_textMessageDao->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
}

// Repeated requests for the same set of rooms are answered from memory until a meeting changes.
QList<MeetingSlot> TextMessageCache::selectMeetingSlotsByRoomIds(const FlatSet<long long> &roomIds)
{
    return m_meetingSlotCache.meetingSlotsByRoomIds(roomIds);
}

IssueChart TextMessageCache::issueChart(const IssueFilter &issueFilter)
{
    return m_issueChartCache.issueChart(issueFilter);
}

FlatSet<long long> TextMessageCache::selectAllTextMessageIds()
{
    return m_textMessageDao->selectAllTextMessageIds();
}

FlatSet<long long> TextMessageCache::selectTextMessageIdsByUserId(qint64 userId)
{
    return m_textMessageDao->selectTextMessageIdsByUserId(userId);
}

FlatSet<long long> TextMessageCache::selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_textMessageDao->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
}

// Goes through the same hash as the single lookup, which updates and deletes also use to get the
// old version.
TextMessageSet TextMessageCache::selectTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds)
{
    return m_textMessageHash.selectTextMessagesByTextMessageIds(textMessageIds);
}

EntityIdToLastModifiedMap TextMessageCache::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return m_textMessageIdToLastModifiedCache.textMessageIdToLastModifiedMap(roomId, range);
}

EntityIdToLastModifiedMap TextMessageCache::textMessageIdToLastModifiedMap(qint64 roomId)
{
    return m_textMessageIdToLastModifiedCache.textMessageIdToLastModifiedMap(roomId);
}

// The checksum piece counts pages in 64 bits, hence the widening; no value is lost by it.
QByteArray TextMessageCache::textMessageSummaryChecksum(qint64 roomId, int pageSize)
{
    return m_textMessageSummaryChecksumCache.textMessageSummaryChecksum(roomId, qint64(pageSize));
}

TextMessageSet TextMessageCache::selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit)
{
    return m_textMessageDao->selectLatestTextMessagesInRoom(roomId, textMessageId, limit);
}

TextMessageSet TextMessageCache::selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                  qint64 textMessageId, int limit)
{
    return m_textMessageDao->selectPreviousTextMessagesInRoom(roomId, parentTextMessageId, textMessageId, limit);
}

TextMessageSet TextMessageCache::selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                              qint64 textMessageId, int limit)
{
    return m_textMessageDao->selectNextTextMessagesInRoom(roomId, parentTextMessageId, textMessageId, limit);
}

UnreadTextMessagesSummary TextMessageCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    return m_unreadTextMessagesSummaryCache.unreadTextMessagesSummaryByUserId(userId);
}

// Marks the given messages as read by one user. It does not go through notifyUpdated: only the
// hash and the unread summaries are adjusted, and the other pieces keep what they hold.
void TextMessageCache::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<long long> &textMessageIds,
                                                                    qint64 userId, qint64 readUtcMillis)
{
    try {
        m_textMessageDao->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, readUtcMillis);
    } catch (...) {
        // Rows before the failing one may be marked already.
        clear();
        throw;
    }
    // The marking went to the database past the hash. Emptying it keeps to the rule that it holds
    // only the database's versions, at the price of loading unrelated messages again.
    m_textMessageHash.clear();
    // Only this user's summary loses the ids: when user 7 reads messages 10 and 12, they stay
    // unread for others.
    m_unreadTextMessagesSummaryCache.removeAllTextMessageIds(userId, textMessageIds);
}

// Marks whatever the user has not read in the room and returns the ids the DAO reports as marked,
// so the caller need not know them beforehand.
FlatSet<long long> TextMessageCache::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                                  qint64 readUtcMillis)
{
    // Declared outside the try block because it is returned after the pieces have been adjusted.
    FlatSet<long long> markedIds;
    try {
        markedIds = m_textMessageDao->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, readUtcMillis);
    } catch (...) {
        // As with marking by ids, some rows may have been written before the exception, so no
        // piece is kept.
        clear();
        throw;
    }
    m_textMessageHash.clear();
    // The room as a whole is taken out of the user's summary, so the marked ids are not needed for
    // this.
    m_unreadTextMessagesSummaryCache.removeTextMessageIdsByUserIdAndRoomId(userId, roomId);
    return markedIds;
}

FlatSet<long long> TextMessageCache::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return m_userIdsByRoomIdCache.userIdsByRoomId(roomId);
}

DiscussionChart TextMessageCache::discussionChartByRoomId(qint64 roomId)
{
    return m_discussionChartCache.discussionChartByRoomId(roomId);
}

qint64 TextMessageCache::textMessageCount()
{
    return m_textMessageDao->textMessageCount();
}

EntityIdRange TextMessageCache::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                                      const TimeRange &timeRange)
{
    return m_textMessageDao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(roomId, timeRange);
}

// Membership matters to the unread summaries alone; the other pieces are not told.
void TextMessageCache::onMembershipChanged(qint64 userId, qint64 roomId, bool isMember)
{
    m_unreadTextMessagesSummaryCache.onMembershipChanged(userId, roomId, isMember);
}

// Only the last-modified piece is told of a new room; the others are left as they are.
void TextMessageCache::onRoomCreated(qint64 roomId)
{
    m_textMessageIdToLastModifiedCache.onRoomCreated(roomId);
}

// Call this only after the row is in the database: a piece may drop its answer here and load it
// again later. A new piece has to be added to all three notify methods and to clear, or it will go
// on answering from before a write.
void TextMessageCache::notifyInserted(const TextMessage &textMessage)
{
    m_textMessageHash.onTextMessageInserted(textMessage);
    m_unreadTextMessagesSummaryCache.onTextMessageInserted(textMessage);
    m_textMessageIdToLastModifiedCache.onTextMessageInserted(textMessage);
    m_textMessageSummaryChecksumCache.onTextMessageInserted(textMessage);
    m_userIdsByRoomIdCache.onTextMessageInserted(textMessage);
    m_discussionChartCache.onTextMessageInserted(textMessage);
    m_issueChartCache.onTextMessageInserted(textMessage);
    m_meetingSlotCache.onTextMessageInserted(textMessage);
}

// Each piece gets both versions, since an update may change the room or the type, and an answer
// can be out of date on either side.
void TextMessageCache::notifyUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage)
{
    m_textMessageHash.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_unreadTextMessagesSummaryCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_textMessageIdToLastModifiedCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_textMessageSummaryChecksumCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_userIdsByRoomIdCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_discussionChartCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_issueChartCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
    m_meetingSlotCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
}

// Takes the message as it was stored, not just its id, because the pieces look up their entries by
// its room, type and other fields.
void TextMessageCache::notifyDeleted(const TextMessage &textMessage)
{
    m_textMessageHash.onTextMessageDeleted(textMessage);
    m_unreadTextMessagesSummaryCache.onTextMessageDeleted(textMessage);
    m_textMessageIdToLastModifiedCache.onTextMessageDeleted(textMessage);
    m_textMessageSummaryChecksumCache.onTextMessageDeleted(textMessage);
    m_userIdsByRoomIdCache.onTextMessageDeleted(textMessage);
    m_discussionChartCache.onTextMessageDeleted(textMessage);
    m_issueChartCache.onTextMessageDeleted(textMessage);
    m_meetingSlotCache.onTextMessageDeleted(textMessage);
}

// The fallback for writes whose effect cannot be told message by message. It costs only speed:
// after it, answers are loaded from the database on demand.
void TextMessageCache::clear()
{
    m_textMessageHash.clear();
    m_textMessageIdToLastModifiedCache.clear();
    m_unreadTextMessagesSummaryCache.clear();
    m_textMessageSummaryChecksumCache.clear();
    m_userIdsByRoomIdCache.clear();
    m_discussionChartCache.clear();
    m_issueChartCache.clear();
    m_meetingSlotCache.clear();
}

// Saves the unread summaries, the discussion charts and the checksums; the remaining pieces are
// not written and fill up again as they are asked. The blocks carry no names, so their order is
// the format.
QByteArray TextMessageCache::toByteArray() const
{
    ArgList args;
    args.appendByteArray(m_unreadTextMessagesSummaryCache.toByteArray());
    args.appendByteArray(m_discussionChartCache.toByteArray());
    args.appendByteArray(m_textMessageSummaryChecksumCache.toByteArray());
    return args.data();
}

// Must read the blocks in the order toByteArray writes them: the second one, for example, always
// goes to the discussion charts. Adding or moving a block on one side only would hand a piece
// another's bytes.
bool TextMessageCache::fromByteArray(const QByteArray &bytes)
{
    // Each piece is handed its bytes in turn; a piece that fails ends the read before the
    // reader's own error is looked at.
    ArgReader reader(bytes);
    if (!m_unreadTextMessagesSummaryCache.fromByteArray(reader.nextByteArray()))
        return false;
    if (!m_discussionChartCache.fromByteArray(reader.nextByteArray()))
        return false;
    if (!m_textMessageSummaryChecksumCache.fromByteArray(reader.nextByteArray()))
        return false;
    // Reached only when all three pieces have accepted their bytes.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    return true;
}

// Reports sizes only, so no message text ends up in the string.
QString TextMessageCache::toString() const
{
    ToStringHelper helper(QStringLiteral("TextMessageCache"), QString());
    helper.append("m_textMessageHash.size()", QString::number(m_textMessageHash.size()));
    helper.append("m_textMessageIdToLastModifiedCache.size()", QString::number(m_textMessageIdToLastModifiedCache.size()));
    helper.append("m_unreadTextMessagesSummaryCache.size()", QString::number(m_unreadTextMessagesSummaryCache.size()));
    helper.append("m_textMessageSummaryChecksumCache.size()", QString::number(m_textMessageSummaryChecksumCache.size()));
    helper.append("m_userIdsByRoomIdCache.size()", QString::number(m_userIdsByRoomIdCache.size()));
    helper.append("m_discussionChartCache.size()", QString::number(m_discussionChartCache.size()));
    helper.append("m_issueChartCache.size()", QString::number(m_issueChartCache.size()));
    return helper.toString();
}

} // namespace storage_cache_impl
