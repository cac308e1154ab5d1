/*
 * Reads and writes the rows of the text_message table. Queries for whole messages share one column
 * list and one row reader, and a parent_id of 0 marks a top-level message while comments carry the
 * id of the message they belong to. Sets of ids travel as a single JSON text parameter. Single
 * writes are one statement each, while deleting messages with their comments takes two and
 * therefore runs in a transaction.
 */
#include "impl/TextMessageRepository.h"

#include "impl/SqlStatement.h"

namespace ombrix_server_impl {

namespace {

// The order of these columns is a contract with readTextMessage(), which reads them by position: a
// column added or moved here must be changed there too. The caller's part starts at WHERE, so the
// trailing space after the table name is needed.
QByteArray textMessageSql(const char *rest)
{
    return QByteArray("SELECT id, author_id, room_id, parent_id, message_type, markup_type, text, properties,"
                      " created_utc_ms, last_modified_utc_ms FROM text_message ")
        + rest;
}

// Needs a statement that stands on a row made by textMessageSql(). The author is column 1 and the
// room column 2, the reverse of the parameter order in the inserts below.
TextMessage readTextMessage(const SqlStatement &row)
{
    return TextMessage(row.int64(0), row.int64(1), row.int64(2), row.int64(3),
                       TextMessageType::fromInt(int(row.int64(4))), TextMarkupType::fromInt(int(row.int64(5))),
                       row.text(6), TextMessageProperties::fromByteArray(row.blob(7)), row.int64(8), row.int64(9));
}

} // namespace

qint64 TextMessageRepository::addTextMessage(qint64 roomId, qint64 authorId, const QString &text,
                                             qint64 createdUtcInMillis)
{
    // The author has read it from the start.
    TextMessageProperties properties;
    properties.textMessageReadTimestampsRef().insert(authorId, createdUtcInMillis);
    // ?4 is used twice, so a new message starts with equal creation and modification times.
    // Columns not named here, such as parent_id and message_type, get the table's defaults.
    SqlStatement insert(db(), "INSERT INTO text_message (room_id, author_id, text, created_utc_ms,"
                              " last_modified_utc_ms, markup_type, properties) VALUES (?1, ?2, ?3, ?4, ?4, 1, ?5)");
    insert.bind(1, roomId).bind(2, authorId).bind(3, text).bind(4, createdUtcInMillis).bind(5, properties.toByteArray());
    return insert.runInsert();
}

qint64 TextMessageRepository::textMessageCount(qint64 roomId)
{
    SqlStatement count(db(), "SELECT COUNT(*) FROM text_message WHERE room_id = ?1");
    count.bind(1, roomId);
    // COUNT(*) yields a row even for an empty room, so the 0 on the right is reached only when the
    // statement fails.
    return count.hasRow() ? count.int64(0) : 0;
}

EntityIdToLastModifiedMap TextMessageRepository::textMessageIdToLastModifiedMap(qint64 roomId,
                                                                                const EntityIdRange &range)
{
    return idToLastModifiedMap("text_message", roomId, range);
}

TextMessage TextMessageRepository::findTextMessage(qint64 textMessageId)
{
    return rowById(textMessageSql("WHERE id = ?1"), textMessageId, readTextMessage);
}

TextMessageSet TextMessageRepository::textMessagesByIds(const FlatSet<qint64> &textMessageIds)
{
    return TextMessageSet(rowsOfIds(textMessageSql("WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"),
                                    textMessageIds, readTextMessage));
}

TextMessageSet TextMessageRepository::textMessagesFrom(qint64 roomId, qint64 minTextMessageId, int limit)
{
    // The lower bound is inclusive, so the next page starts at the last id plus one. With ids 4, 7
    // and 9 and a limit of 2, a minimum of 0 gives 4 and 7, and a minimum of 8 gives 9. SQLite
    // takes a negative LIMIT as no limit.
    SqlStatement select(db(), textMessageSql("WHERE room_id = ?1 AND id >= ?2 ORDER BY id LIMIT ?3"));
    select.bind(1, roomId).bind(2, minTextMessageId).bind(3, qint64(limit));
    return TextMessageSet(readRows(select, readTextMessage));
}

qint64 TextMessageRepository::insertTextMessage(const TextMessage &message)
{
    // The id comes from insertWithNewId(), which passes it to the lambda; the lambda's result says
    // whether the row was written.
    return m_connection.insertWithNewId("text_message", "next_text_message_id", [&](qint64 id) {
        SqlStatement insert(db(), "INSERT INTO text_message (id, room_id, author_id, parent_id, message_type,"
                                  " markup_type, text, properties, created_utc_ms, last_modified_utc_ms)"
                                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        insert.bind(1, id)
            .bind(2, message.roomId())
            .bind(3, message.userId())
            .bind(4, message.parentTextMessageId())
            .bind(5, qint64(message.textMessageType().value()))
            .bind(6, qint64(message.textMarkupType().value()))
            .bind(7, message.text())
            .bind(8, message.properties().toByteArray())
            .bind(9, message.createdUtcMillis())
            .bind(10, message.lastModifiedUtcMillis());
        return insert.run();
    });
}

// Room, author and creation time are not in the SET list, so an edit leaves them as they are. An
// unknown id changes no row and gives false, while rewriting a row with equal values still counts
// as one change.
bool TextMessageRepository::updateTextMessage(const TextMessage &message)
{
    SqlStatement update(db(), "UPDATE text_message SET parent_id = ?2, message_type = ?3, markup_type = ?4, text = ?5,"
                              " properties = ?6, last_modified_utc_ms = ?7 WHERE id = ?1");
    update.bind(1, message.textMessageId())
        .bind(2, message.parentTextMessageId())
        .bind(3, qint64(message.textMessageType().value()))
        .bind(4, qint64(message.textMarkupType().value()))
        .bind(5, message.text())
        .bind(6, message.properties().toByteArray())
        .bind(7, message.lastModifiedUtcMillis());
    return update.runOnOneRow();
}

bool TextMessageRepository::deleteTextMessage(qint64 textMessageId)
{
    return deleteById("text_message", textMessageId);
}

TextMessage TextMessageRepository::lastTopLevelTextMessageOf(qint64 userId, qint64 roomId)
{
    // Newest means the highest id here, not the latest creation time.
    SqlStatement select(
        db(), textMessageSql("WHERE room_id = ?1 AND author_id = ?2 AND parent_id = 0 ORDER BY id DESC LIMIT 1"));
    select.bind(1, roomId).bind(2, userId);
    return select.hasRow() ? readTextMessage(select) : TextMessage();
}

FlatSet<qint64> TextMessageRepository::topLevelTextMessageIdsCreatedIn(qint64 roomId, qint64 fromUtcInMillis,
                                                                       qint64 toUtcInMillis)
{
    // BETWEEN includes both ends, so a message created exactly at either time is found; if from is
    // later than to, nothing is.
    SqlStatement select(db(), "SELECT id FROM text_message WHERE room_id = ?1 AND parent_id = 0"
                              " AND created_utc_ms BETWEEN ?2 AND ?3 ORDER BY id");
    select.bind(1, roomId).bind(2, fromUtcInMillis).bind(3, toUtcInMillis);
    return readIds(select);
}

qint64 TextMessageRepository::deleteTextMessagesWithComments(qint64 roomId,
                                                             const FlatSet<qint64> &topLevelTextMessageIds)
{
    qint64 count = 0;
    // The count is used only if the whole transaction succeeds. For two top-level messages, one
    // with three comments and one with none, the first query adds 3 and the second 2, giving 5.
    const bool ok = m_connection.transaction([&] {
        // Comments first: they point at the top-level messages.
        for (const char *query : {"DELETE FROM text_message WHERE room_id = ?1"
                                  " AND parent_id IN (SELECT value FROM json_each(?2))",
                                  "DELETE FROM text_message WHERE room_id = ?1"
                                  " AND id IN (SELECT value FROM json_each(?2))"}) {
            SqlStatement remove(db(), query);
            // The room condition in both queries leaves alone ids that belong to another room. An
            // empty set binds [] and deletes nothing.
            remove.bind(1, roomId).bind(2, sqlIdList(topLevelTextMessageIds));
            if (!remove.run())
                return false;
            // Read right after each run, before the next query replaces the connection's count.
            // SQLite leaves rows removed by triggers or foreign key actions out of it, so it
            // counts messages alone.
            count += remove.changes();
        }
        return true;
    });
    return ok ? count : -1;
}

} // namespace ombrix_server_impl
