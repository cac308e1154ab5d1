/*
 * Stores attachments as rows of the ATTACHMENT table. The constructor creates the table and its
 * indexes, so it has to run before the other methods use them. Writes bind the fields of an
 * Attachment by position and reads take the columns back by position, so the column order in the
 * CREATE TABLE text, the SQL texts, the bind order and fromRow have to change together. Statements
 * with a fixed text come from the shared DaoImplNeeds, while those with a list of ids in their
 * text are built for each call.
 */
#include "impl/AttachmentDaoImpl.h"

#include "EntityPageList.h"
#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

namespace {

// Every column but the id, in the order of the INSERT and UPDATE texts.
SQLiteStatementWrapper &bindColumnsAfterId(SQLiteStatementWrapper &statement, const Attachment &attachment)
{
    // Fills nine placeholders in a row and returns the statement for further binding. INSERT binds
    // the id before this call, as its first value; UPDATE binds it afterwards, for the WHERE
    // clause at the end.
    return statement.bind(qint64(attachment.textMessageId()))
        .bind(qint64(attachment.roomId()))
        .bind(int(attachment.attachmentState().value()))
        .bind(attachment.fileName())
        .bind(qint64(attachment.fileSize()))
        .bind(attachment.fileChecksum())
        .bind(attachment.properties().toByteArray())
        .bind(qint64(attachment.createdUtcMillis()))
        .bind(qint64(attachment.lastModifiedUtcMillis()));
}

// Expects the parameters to be bound already and the columns to be a full row in table order;
// without rows the set is empty.
AttachmentSet selectAttachments(SQLiteStatementWrapper *statement)
{
    AttachmentSet attachments;
    while (statement->nextRow())
        attachments.insert(AttachmentDaoImpl::fromRow(statement));
    return attachments;
}

EntityIdToLastModifiedMap selectIdToLastModifiedMap(SQLiteStatementWrapper *statement)
{
    EntityIdToLastModifiedMap map;
    while (statement->nextRow()) {
        // The id is read into a local first because nextInt64 moves on by one column and C++ does
        // not fix the order in which arguments are evaluated. Two reads inside the insert call
        // could swap id and time.
        const qint64 id = statement->nextInt64();
        map.insert(id, statement->nextInt64());
    }
    return map;
}

// Runs a DELETE whose single placeholder is an id. When no row matches, nothing changes and the
// caller is not told.
void deleteBy(DaoImplNeeds *needs, const char *sqlText, qint64 id)
{
    SQLiteStatementWrapper statement(needs->preparedStatement(sqlText));
    statement.bind(id);
    statement.exec();
}

} // namespace

AttachmentDaoImpl::AttachmentDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    // As an INTEGER PRIMARY KEY the id is SQLite's own row id, so lookups by id need no further
    // index. A table that already exists is left as it is: editing this text does not change the
    // columns of existing databases.
    m_needs->execSqlQuery(
        "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER NOT NULL, "
        "ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, "
        "FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER "
        "NOT NULL, FOREIGN KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) "
        "REFERENCES ROOM (ROOM_ID))");
    // These serve the lookups and deletes by message and by room; SQLite does not index foreign
    // key columns by itself.
    m_needs->createIndexesIfNotExists(QStringLiteral("ATTACHMENT"),
                                      {QStringLiteral("TEXT_MESSAGE_ID"), QStringLiteral("ROOM_ID")});
}

qint64 AttachmentDaoImpl::nextAttachmentId()
{
    // The id comes from the entity counter and not from the table. No row is written or reserved
    // here; insertAttachment stores whatever id its argument carries.
    return m_needs->entityIdCounterDao()->nextEntityId(EntityType::Attachment);
}

void AttachmentDaoImpl::insertAttachment(const Attachment &attachment)
{
    // A plain INSERT: an id that is already stored violates the primary key and does not replace
    // the old row.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT INTO ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, FILE_NAME, FILE_SIZE, "
        "FILE_CHECKSUM, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    statement.bind(qint64(attachment.attachmentId()));
    bindColumnsAfterId(statement, attachment).exec();
}

void AttachmentDaoImpl::updateAttachment(const Attachment &attachment)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "UPDATE ATTACHMENT SET TEXT_MESSAGE_ID = ?, ROOM_ID = ?, ATTACHMENT_STATE = ?, FILE_NAME = ?, FILE_SIZE = ?, "
        "FILE_CHECKSUM = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ATTACHMENT_ID "
        "= ?"));
    // An id without a row updates nothing, and the void return does not show it.
    bindColumnsAfterId(statement, attachment).bind(qint64(attachment.attachmentId())).exec();
}

void AttachmentDaoImpl::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    deleteBy(m_needs, "DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = ?", attachmentId);
}

void AttachmentDaoImpl::deleteAttachmentsByRoomId(qint64 roomId)
{
    deleteBy(m_needs, "DELETE FROM ATTACHMENT WHERE ROOM_ID = ?", roomId);
}

Attachment AttachmentDaoImpl::findAttachmentByAttachmentId(qint64 attachmentId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = ?"));
    statement.bind(attachmentId);
    // The primary key allows one row at most; a missing id gives a default-constructed Attachment.
    return statement.nextRow() ? fromRow(&statement) : Attachment();
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ? ORDER BY ATTACHMENT_ID ASC"));
    statement.bind(textMessageId);
    return selectAttachments(&statement);
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByTextMessageIds(const FlatSet<long long> &textMessageIds)
{
    // The number of ids varies, and a fixed text has a fixed number of placeholders, so the ids
    // are written into the SQL itself. The statement is therefore made directly on the database
    // and not requested through preparedStatement. Being integers, the ids need no quoting.
    SQLiteStatementWrapper statement(QStringLiteral("SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN (")
                                         + DaoImplNeeds::idListText(textMessageIds)
                                         + QStringLiteral(") ORDER BY ATTACHMENT_ID ASC"),
                                     m_needs->database());
    return selectAttachments(&statement);
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByAttachmentIds(const FlatSet<long long> &attachmentIds)
{
    // Ids without a row are simply absent, so the result can hold fewer attachments than ids were
    // asked for.
    SQLiteStatementWrapper statement(QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID IN (")
                                         + DaoImplNeeds::idListText(attachmentIds)
                                         + QStringLiteral(") ORDER BY ATTACHMENT_ID ASC"),
                                     m_needs->database());
    return selectAttachments(&statement);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId)
{
    // Selects the id before the time, the order in which selectIdToLastModifiedMap reads them.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? "));
    statement.bind(roomId);
    return selectIdToLastModifiedMap(&statement);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    // Both bounds are included: a range from 10 to 20 takes in 10 and 20. A minimum above the
    // maximum matches no row.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? AND ? <= ATTACHMENT_ID AND "
        "ATTACHMENT_ID <= ?"));
    statement.bind(roomId).bind(qint64(range.minEntityId())).bind(qint64(range.maxEntityId()));
    return selectIdToLastModifiedMap(&statement);
}

FlatSet<long long> AttachmentDaoImpl::attachmentIdsByUserId(qint64 userId)
{
    // ATTACHMENT has no user column; an attachment belongs to the user who wrote its message, so
    // the ids are found through TEXT_MESSAGE.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE "
        "USER_ID = ?) ORDER BY ATTACHMENT_ID ASC"));
    statement.bind(userId);
    FlatSet<long long> ids;
    while (statement.nextRow())
        ids.insert(statement.nextInt64());
    return ids;
}

void AttachmentDaoImpl::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    deleteBy(m_needs, "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?", textMessageId);
}

void AttachmentDaoImpl::deleteAttachmentsByUserId(qint64 userId)
{
    // The user's messages must still be stored when this runs. Once they are deleted the subquery
    // is empty, and no attachment of theirs would be found here.
    deleteBy(m_needs,
             "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = "
             "?)",
             userId);
}

QByteArray AttachmentDaoImpl::attachmentSummaryChecksum(qint64 roomId, int pageSize)
{
    // Only ids and last modified times go in, so a row edited without a new last modified time
    // leaves the checksum as it was. Compare only results made with the same pageSize, since it
    // shapes the pages.
    return attachmentIdToLastModifiedMap(roomId).paginate(pageSize).calculateChecksum();
}

qint64 AttachmentDaoImpl::attachmentCount()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT COUNT (*) FROM ATTACHMENT"));
    return statement.nextRow() ? statement.nextInt64() : 0;
}

// Needs a statement that nextRow has already placed on a row, with all ten columns in table order
// as SELECT * gives them.
Attachment AttachmentDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    // Each read moves on by one column, so the values go into locals in column order; as
    // constructor arguments they could be read in a different order.
    const qint64 attachmentId = row->nextInt64();
    const qint64 textMessageId = row->nextInt64();
    const qint64 roomId = row->nextInt64();
    // The column holds the number that value() gave on writing, so renumbering the states would
    // change the meaning of stored rows.
    const AttachmentState state = AttachmentState::fromInt(row->nextInt32());
    const QString fileName = row->nextString();
    const qint64 fileSize = row->nextInt64();
    const QByteArray fileChecksum = row->nextByteArray();
    const AttachmentProperties properties = AttachmentProperties::fromByteArray(row->nextByteArray());
    const qint64 createdUtcMillis = row->nextInt64();
    const qint64 lastModifiedUtcMillis = row->nextInt64();
    return Attachment(attachmentId, textMessageId, roomId, state, fileName, fileSize, fileChecksum, properties,
                      createdUtcMillis, lastModifiedUtcMillis);
}

} // namespace storage_impl
