/*
 * Stores text messages in one SQLite table and answers queries about them. Reads go through a few
 * local helpers that step a statement and turn its rows into messages, id sets or message sets;
 * whole rows are decoded by fromRow, which relies on the column order of the CREATE TABLE text.
 * Read timestamps, issue data and meeting times sit inside the PROPERTIES blob, so queries about
 * them narrow the rows in SQL and then decode the blob in C++. A single-message lookup that finds
 * no row gives a default-constructed message.
 */
#include "impl/TextMessageDaoImpl.h"

#include "EntityPageList.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <algorithm>
#include <set>

namespace storage_impl {

namespace {

// Every column but the id, in the order of the INSERT and UPDATE texts.
SQLiteStatementWrapper &bindColumnsAfterId(SQLiteStatementWrapper &statement, const TextMessage &textMessage)
{
    // The nine values are bound by position and fit both kinds of statement because the id stands
    // outside them: first in the INSERT texts, last in the WHERE clause of the UPDATE. Returning
    // the wrapper lets the UPDATE chain that last id.
    return statement.bind(textMessage.userId())
        .bind(textMessage.roomId())
        .bind(textMessage.parentTextMessageId())
        .bind(int(textMessage.textMessageType().value()))
        .bind(int(textMessage.textMarkupType().value()))
        .bind(textMessage.text().toUtf8())
        .bind(textMessage.properties().toByteArray())
        .bind(textMessage.createdUtcMillis())
        .bind(textMessage.lastModifiedUtcMillis());
}

TextMessage findTextMessage(SQLiteStatementWrapper *statement)
{
    return statement->nextRow() ? TextMessageDaoImpl::fromRow(statement) : TextMessage();
}

// Reads only the first column of each row, so it serves user ids as well as message ids. The
// statements handed to it sort ascending.
FlatSet<long long> selectIds(SQLiteStatementWrapper *statement)
{
    FlatSet<long long> ids;
    while (statement->nextRow())
        ids.insert(statement->nextInt64());
    return ids;
}

// For statements that already sort by ascending id; rows in descending order go through
// selectDescendingTextMessages.
TextMessageSet selectTextMessageSet(SQLiteStatementWrapper *statement)
{
    TextMessageSet messages;
    while (statement->nextRow())
        messages.insert(TextMessageDaoImpl::fromRow(statement));
    return messages;
}

// Rows that arrive newest first, as an ascending set.
TextMessageSet selectDescendingTextMessages(SQLiteStatementWrapper *statement)
{
    QList<TextMessage> messages;
    while (statement->nextRow())
        messages.append(TextMessageDaoImpl::fromRow(statement));
    // The callers sort descending so that LIMIT keeps the highest ids; the reversal then restores
    // ascending order, so 9, 8, 7 becomes 7, 8, 9.
    std::reverse(messages.begin(), messages.end());
    return TextMessageSet(messages);
}

// std::set has already sorted the values and dropped repeats, so the list handed on is ascending
// and free of duplicates.
FlatSet<long long> toFlatSet(const std::set<long long> &values)
{
    return FlatSet<long long>(QList<long long>(values.cbegin(), values.cend()));
}

} // namespace

TextMessageDaoImpl::TextMessageDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    // The column order here is the order in which fromRow reads a SELECT * row, so the two must
    // change together. IF NOT EXISTS leaves a table already in the file untouched, so a column
    // added to this text does not reach existing databases. As INTEGER PRIMARY KEY, the id is
    // SQLite's rowid. PARENT_TEXT_MESSAGE_ID has no foreign key, so a reply can outlast its
    // parent.
    m_needs->execSqlQuery(
        "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, "
        "ROOM_ID INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, "
        "TEXT_MARKUP_TYPE INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT "
        "NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN "
        "KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))");
    m_needs->createIndexesIfNotExists(QStringLiteral("TEXT_MESSAGE"),
                                      {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

// Ids come from the shared counter rather than from SQLite's own rowid assignment; the insert
// methods bind the id they find in the message and do not call this.
qint64 TextMessageDaoImpl::nextTextMessageId()
{
    return m_needs->entityIdCounterDao()->nextEntityId(EntityType::TextMessage);
}

// Plain INSERT: an id that is already stored is a primary key conflict and makes the statement
// fail. Use insertTextMessageUnlessStored where a repeat is expected.
void TextMessageDaoImpl::insertTextMessage(const TextMessage &textMessage)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
        "TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)"));
    statement.bind(textMessage.textMessageId());
    bindColumnsAfterId(statement, textMessage).exec();
}

bool TextMessageDaoImpl::insertTextMessageUnlessStored(const TextMessage &textMessage)
{
    // A stored id is the only conflict the statement ignores: the columns bound are never
    // NULL, and a missing author or room still fails (foreign keys ignore the clause).
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT OR IGNORE INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
        "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
        "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    statement.bind(textMessage.textMessageId());
    bindColumnsAfterId(statement, textMessage).exec();
    // An ignored insert changes no row, so the count is 1 for a new message and 0 for a stored id.
    // It must be read before another write runs on this connection.
    return m_needs->database()->changes() == 1;
}

// Replaces every column but the id, so the caller has to pass a complete message, including
// properties and read timestamps it wants to keep.
bool TextMessageDaoImpl::updateTextMessage(const TextMessage &textMessage)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "UPDATE TEXT_MESSAGE SET USER_ID = ?, ROOM_ID = ?, PARENT_TEXT_MESSAGE_ID = ?, TEXT_MESSAGE_TYPE = ?, "
        "TEXT_MARKUP_TYPE = ?, TEXT_MESSAGE_TEXT = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS "
        "= ? WHERE TEXT_MESSAGE_ID = ?"));
    bindColumnsAfterId(statement, textMessage).bind(textMessage.textMessageId()).exec();
    // False means that no row has this id. SQLite counts a matched row even when the new values
    // equal the old ones, so an update without any difference still returns true.
    return m_needs->database()->changes() == 1;
}

void TextMessageDaoImpl::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?"));
    statement.bind(textMessageId);
    statement.exec();
}

void TextMessageDaoImpl::deleteTextMessagesByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM TEXT_MESSAGE WHERE USER_ID = ?"));
    statement.bind(userId);
    statement.exec();
}

void TextMessageDaoImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ?"));
    statement.bind(roomId);
    statement.exec();
}

// Both ends of the range are included: 5 to 7 deletes 5, 6 and 7, but only those that belong to
// the room. Replies are judged by their own id, not by that of their parent.
void TextMessageDaoImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID >= ? AND TEXT_MESSAGE_ID <= ?"));
    statement.bind(roomId).bind(qint64(range.minEntityId())).bind(qint64(range.maxEntityId()));
    statement.exec();
}

TextMessage TextMessageDaoImpl::findTextMessageByTextMessageId(qint64 textMessageId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?"));
    statement.bind(textMessageId);
    return findTextMessage(&statement);
}

// The highest id stands for the latest message. With no match MAX gives NULL, the outer comparison
// is true for no row, and the result is a default-constructed message.
TextMessage TextMessageDaoImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = (SELECT MAX(TEXT_MESSAGE_ID) FROM TEXT_MESSAGE WHERE "
        "USER_ID = ? AND ROOM_ID = ?)"));
    statement.bind(userId).bind(roomId);
    return findTextMessage(&statement);
}

// A parent id below 1 marks a top-level message. If message 10 has parent 0 and message 11 has
// parent 10, the result is 10, although 11 is newer.
TextMessage TextMessageDaoImpl::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID < 1 ORDER BY TEXT_MESSAGE_ID DESC "
        "LIMIT 1"));
    statement.bind(roomId);
    return findTextMessage(&statement);
}

QMap<qint64, qint64> TextMessageDaoImpl::lastTextMessageIdsByRoomIds(const FlatSet<long long> &roomIds)
{
    // One index seek per room.
    const ReadTransaction transaction(m_needs);
    QMap<qint64, qint64> lastIds;
    for (const qint64 roomId : roomIds) {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(
            "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID DESC LIMIT 1"));
        statement.bind(roomId);
        // A room without messages gets no entry, so callers must be ready for a missing key.
        if (statement.nextRow())
            lastIds.insert(roomId, statement.nextInt64());
    }
    return lastIds;
}

// The number of ids varies, so the SQL text is built for each call and the wrapper is made
// straight from the database instead of through preparedStatement. Only integers are written into
// the text.
TextMessageSet TextMessageDaoImpl::selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<long long> &roomIds,
                                                                                 const TextMessageType &textMessageType)
{
    SQLiteStatementWrapper statement(QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID IN (")
                                         + DaoImplNeeds::idListText(roomIds)
                                         + QStringLiteral(") AND TEXT_MESSAGE_TYPE = ")
                                         + QString::number(int(textMessageType.value()))
                                         + QStringLiteral(" ORDER BY TEXT_MESSAGE_ID ASC"),
                                     m_needs->database());
    return selectTextMessageSet(&statement);
}

// Fetches three columns instead of whole rows, since a slot needs no text. There is no ORDER BY,
// so callers must not rely on the order of the slots.
QList<MeetingSlot> TextMessageDaoImpl::selectMeetingSlotsByRoomIds(const FlatSet<long long> &roomIds)
{
    SQLiteStatementWrapper statement(
        QStringLiteral("SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN (")
            + DaoImplNeeds::idListText(roomIds) + QStringLiteral(") AND TEXT_MESSAGE_TYPE = ")
            + QString::number(int(TextMessageType::Meeting)),
        m_needs->database());
    QList<MeetingSlot> meetings;
    while (statement.nextRow()) {
        MeetingSlot slot;
        // Each next call moves on to the following column, so these reads must keep the order of
        // the SELECT list.
        slot.textMessageId = statement.nextInt64();
        slot.roomId = statement.nextInt64();
        slot.dateTimeDuration = TextMessageProperties::extractDateTimeDuration(statement.nextByteArray());
        meetings.append(slot);
    }
    return meetings;
}

// Filters in two steps: SQL narrows by message type and, if given, by room, and the filter's
// matches() then decides with the decoded properties. The rooms, users and assignees in the chart
// are those of matching issues only.
IssueChart TextMessageDaoImpl::issueChart(const IssueFilter &issueFilter)
{
    QString condition = QStringLiteral("WHERE TEXT_MESSAGE_TYPE = ") + QString::number(int(TextMessageType::Issue));
    // An empty room set adds no condition, so issues of all rooms are read.
    if (!issueFilter.roomIds().isEmpty())
        condition += QStringLiteral(" AND ROOM_ID IN (") + DaoImplNeeds::idListText(issueFilter.roomIds())
            + QStringLiteral(") ");
    // Keeps the type number apart from the ORDER BY that follows when no room list was added.
    condition += QLatin1Char(' ');
    SQLiteStatementWrapper statement(
        QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE ") + condition
            + QStringLiteral("ORDER BY TEXT_MESSAGE_ID ASC"),
        m_needs->database());
    // The message ids arrive in ascending order, but rooms, users and assignees come in any order
    // and repeat, so they are gathered in std::set first. Two matching issues by user 3 in room 7
    // give two message ids, but one room and one user.
    QHash<IssueStatus, FlatSet<long long>> idsByStatus;
    std::set<long long> roomIds;
    std::set<long long> userIds;
    std::set<long long> assigneeIds;
    while (statement.nextRow()) {
        const qint64 textMessageId = statement.nextInt64();
        const qint64 userId = statement.nextInt64();
        const qint64 roomId = statement.nextInt64();
        const TextMessageProperties properties = TextMessageProperties::fromByteArray(statement.nextByteArray());
        // The filter needs the properties, so the blob of each candidate row is decoded before the
        // row can be dropped.
        if (!issueFilter.matches(userId, roomId, properties))
            continue;
        idsByStatus[properties.issueStatus()].insert(textMessageId);
        roomIds.insert(roomId);
        userIds.insert(userId);
        for (long long assignee : properties.issueAssignees())
            assigneeIds.insert(assignee);
    }
    return IssueChart(idsByStatus, toFlatSet(roomIds), toFlatSet(userIds), toFlatSet(assigneeIds));
}

FlatSet<long long> TextMessageDaoImpl::selectAllTextMessageIds()
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID ASC"));
    return selectIds(&statement);
}

FlatSet<long long> TextMessageDaoImpl::selectTextMessageIdsByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? ORDER BY TEXT_MESSAGE_ID ASC"));
    statement.bind(userId);
    return selectIds(&statement);
}

FlatSet<long long> TextMessageDaoImpl::selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC"));
    statement.bind(userId).bind(roomId);
    return selectIds(&statement);
}

// The result is in ascending id order, and ids without a row are simply absent, so it can be
// smaller than the set passed in.
TextMessageSet TextMessageDaoImpl::selectTextMessagesByTextMessageIds(const FlatSet<long long> &textMessageIds)
{
    SQLiteStatementWrapper statement(QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID IN (")
                                         + DaoImplNeeds::idListText(textMessageIds)
                                         + QStringLiteral(") ORDER BY TEXT_MESSAGE_ID ASC"),
                                     m_needs->database());
    return selectTextMessageSet(&statement);
}

// Both ends of the range are included, and only messages of the given room are returned.
EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND ? <= TEXT_MESSAGE_ID "
        "AND TEXT_MESSAGE_ID <= ? ORDER BY TEXT_MESSAGE_ID ASC"));
    statement.bind(roomId).bind(qint64(range.minEntityId())).bind(qint64(range.maxEntityId()));
    EntityIdToLastModifiedMap map;
    while (statement.nextRow()) {
        // The id is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; with both reads inside the insert call, id and timestamp could
        // be swapped.
        const qint64 id = statement.nextInt64();
        map.insert(id, statement.nextInt64());
    }
    return map;
}

EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID "
        "DESC"));
    statement.bind(roomId);
    EntityIdToLastModifiedMap map;
    while (statement.nextRow()) {
        const qint64 id = statement.nextInt64();
        // Rows come in descending id order, so each new id is smaller than those already in the
        // map and belongs at its front, which is the position passed here. Changing the sort order
        // of the query would make that position wrong.
        map.insert(map.cbegin(), id, statement.nextInt64());
    }
    return map;
}

// Takes the same steps as SummaryChecksumCache when it fills a missing entry. Change both
// together, or cached and directly computed checksums will differ.
QByteArray TextMessageDaoImpl::textMessageSummaryChecksum(qint64 roomId, int pageSize)
{
    return textMessageIdToLastModifiedMap(roomId).paginate(pageSize).calculateChecksum();
}

// Takes the newest messages above the given id, not the ones that follow it directly. With ids 1
// to 10, a given id of 4 and a limit of 3, the rows are 10, 9, 8 and the result is 8, 9, 10.
// Replies count as well, since the parent is not looked at.
TextMessageSet TextMessageDaoImpl::selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId, int limit)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID > ? ORDER BY TEXT_MESSAGE_ID DESC LIMIT ?"));
    statement.bind(roomId).bind(textMessageId).bind(limit);
    return selectDescendingTextMessages(&statement);
}

// Pages backwards among messages with the same parent, leaving out the given id. With siblings 1
// to 10, a given id of 7 and a limit of 2, the rows are 6, 5 and the result is 5, 6. The parent id
// is compared exactly.
TextMessageSet TextMessageDaoImpl::selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                    qint64 textMessageId, int limit)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID < ? AND ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = ? ORDER BY "
        "TEXT_MESSAGE_ID DESC LIMIT ?"));
    statement.bind(textMessageId).bind(roomId).bind(parentTextMessageId).bind(limit);
    return selectDescendingTextMessages(&statement);
}

// The forward counterpart of selectPreviousTextMessagesInRoom: ascending order makes LIMIT keep
// the siblings closest to the given id, so after 7 with a limit of 2 come 8 and 9, and no reversal
// is needed.
TextMessageSet TextMessageDaoImpl::selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                qint64 textMessageId, int limit)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID > ? AND ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = ? ORDER BY "
        "TEXT_MESSAGE_ID ASC LIMIT ?"));
    statement.bind(textMessageId).bind(roomId).bind(parentTextMessageId).bind(limit);
    return selectTextMessageSet(&statement);
}

// Looks only at rooms the user has a relation to. A message is unread when its properties hold no
// read timestamp for the user; this goes for the user's own messages too.
UnreadTextMessagesSummary TextMessageDaoImpl::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN (SELECT ROOM_ID FROM "
        "USER_TO_ROOM_RELATION WHERE USER_ID = ?) ORDER BY TEXT_MESSAGE_ID ASC"));
    statement.bind(userId);
    QMap<qint64, FlatSet<qint64>> unreadByRoom;
    while (statement.nextRow()) {
        const qint64 textMessageId = statement.nextInt64();
        const qint64 roomId = statement.nextInt64();
        // The room's entry is created by its first unread message, so a room that is fully read
        // does not appear in the summary.
        if (!TextMessageProperties::extractTextMessageReadTimestamps(statement.nextByteArray()).contains(userId))
            unreadByRoom[roomId].insert(textMessageId);
    }
    return UnreadTextMessagesSummary(userId, unreadByRoom);
}

// Read timestamps live inside the PROPERTIES blob, so each message is read, changed and written
// back on its own. LAST_MODIFIED_UTC_MILLIS is left alone, so the summary checksum, which is built
// from ids and those times, does not change when a message is read.
void TextMessageDaoImpl::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<long long> &textMessageIds,
                                                                      qint64 userId, qint64 readUtcMillis)
{
    for (long long textMessageId : textMessageIds) {
        TextMessageProperties properties;
        {
            // The inner block ends the life of this wrapper before the UPDATE writes to the same
            // row.
            SQLiteStatementWrapper select(
                m_needs->preparedStatement("SELECT PROPERTIES FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?"));
            select.bind(qint64(textMessageId));
            if (select.nextRow()) {
                properties = TextMessageProperties::fromByteArray(select.nextByteArray());
                properties.textMessageReadTimestampsRef().insert(userId, readUtcMillis);
            }
        }
        // For an id without a row the properties are still empty here, but the UPDATE then matches
        // nothing, so no message is created or emptied.
        SQLiteStatementWrapper update(
            m_needs->preparedStatement("UPDATE TEXT_MESSAGE SET PROPERTIES = ? WHERE TEXT_MESSAGE_ID = ?"));
        update.bind(properties.toByteArray()).bind(qint64(textMessageId));
        update.exec();
    }
}

// Marks the user's unread messages in the room as read and returns their ids. Messages that
// already have a timestamp for the user are not passed on, so they keep their first one.
FlatSet<long long> TextMessageDaoImpl::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                                    qint64 readUtcMillis)
{
    FlatSet<long long> unreadIds;
    {
        // The ids are collected in full before any write, because SQLite does not define whether a
        // running SELECT sees rows that are changed meanwhile on the same connection.
        SQLiteStatementWrapper statement(m_needs->preparedStatement(
            "SELECT TEXT_MESSAGE_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC"));
        statement.bind(roomId);
        while (statement.nextRow()) {
            const qint64 textMessageId = statement.nextInt64();
            if (!TextMessageProperties::extractTextMessageReadTimestamps(statement.nextByteArray()).contains(userId))
                unreadIds.insert(textMessageId);
        }
    }
    setTextMessageReadTimestampsByTextMessageIds(unreadIds, userId, readUtcMillis);
    return unreadIds;
}

FlatSet<long long> TextMessageDaoImpl::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT DISTINCT USER_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY USER_ID ASC"));
    statement.bind(roomId);
    return selectIds(&statement);
}

// Builds the chart from ids, parents and creation times in a single pass. Rows (1, parent 0), (2,
// parent 0) and (3, parent 1) give top-level ids 1 and 2, child 3 under 1, and three creation
// times.
DiscussionChart TextMessageDaoImpl::discussionChartByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID, PARENT_TEXT_MESSAGE_ID, CREATED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER "
        "BY TEXT_MESSAGE_ID ASC"));
    statement.bind(roomId);
    FlatSet<long long> topLevelIds;
    DiscussionChart::ChildrenMap children;
    DiscussionChart::CreatedUtcMillisMap created;
    while (statement.nextRow()) {
        const qint64 textMessageId = statement.nextInt64();
        const qint64 parentId = statement.nextInt64();
        const qint64 createdUtcMillis = statement.nextInt64();
        // A reply is filed under its parent's id whether or not the parent still has a row, so the
        // children map can hold keys that have no creation time.
        if (parentId < 1)
            topLevelIds.insert(textMessageId);
        else
            children[parentId].insert(textMessageId);
        created.insert(textMessageId, createdUtcMillis);
    }
    return DiscussionChart(roomId, topLevelIds, children, created);
}

qint64 TextMessageDaoImpl::textMessageCount()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT COUNT (*) FROM TEXT_MESSAGE"));
    return statement.nextRow() ? statement.nextInt64() : 0;
}

// Finds the two ends separately: the lowest id created at or after the start, and the highest id
// created before the end, which is itself excluded. With messages 4, 6 and 9 created at 100, 200
// and 300, the times 150 to 300 give the range 6 to 6. This presumes that creation times rise with
// the ids.
EntityIdRange TextMessageDaoImpl::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                                        const TimeRange &timeRange)
{
    qint64 minId = 0;
    {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(
            "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = 0 AND "
            "CREATED_UTC_MILLIS >= ? ORDER BY TEXT_MESSAGE_ID ASC"));
        statement.bind(roomId).bind(timeRange.fromUtcInMillis());
        // Only the first row is needed, as the sort order puts the wanted id there. If either
        // query has no row, the default range is returned.
        if (!statement.nextRow())
            return EntityIdRange();
        minId = statement.nextInt64();
    }
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = 0 AND "
        "CREATED_UTC_MILLIS < ? ORDER BY TEXT_MESSAGE_ID DESC"));
    statement.bind(roomId).bind(timeRange.toUtcInMillis());
    if (!statement.nextRow())
        return EntityIdRange();
    return EntityIdRange(minId, statement.nextInt64());
}

// Reads the ten columns by position, so it fits only a SELECT * on this table with the row already
// stepped to.
TextMessage TextMessageDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    // Every value goes into a local first: inside the constructor call the reads could run in any
    // order and take each other's columns.
    const qint64 textMessageId = row->nextInt64();
    const qint64 userId = row->nextInt64();
    const qint64 roomId = row->nextInt64();
    const qint64 parentTextMessageId = row->nextInt64();
    const TextMessageType type = TextMessageType::fromInt(row->nextInt32());
    const TextMarkupType markup = TextMarkupType::fromInt(row->nextInt32());
    const QString text = row->nextString();
    const TextMessageProperties properties = TextMessageProperties::fromByteArray(row->nextByteArray());
    const qint64 createdUtcMillis = row->nextInt64();
    const qint64 lastModifiedUtcMillis = row->nextInt64();
    return TextMessage(textMessageId, userId, roomId, parentTextMessageId, type, markup, text, properties,
                       createdUtcMillis, lastModifiedUtcMillis);
}

} // namespace storage_impl
