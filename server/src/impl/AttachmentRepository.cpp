/*
 * Reads and writes the rows of the attachment table and converts them to and from Attachment
 * values. The queries for whole attachments share one column list, which readAttachment() decodes
 * by position, and the insert and the update share one numbering of parameters. A change of the
 * columns therefore has to be made in the select, the reader, the binder and both writing
 * statements together.
 */
#include "impl/AttachmentRepository.h"

#include "impl/SqlStatement.h"

namespace ombrix_server_impl {

namespace {

// Puts the given clause behind the common column list; the order of the columns is what
// readAttachment() relies on.
QByteArray attachmentSql(const char *rest)
{
    return QByteArray("SELECT id, text_message_id, room_id, state, file_name, file_size, file_checksum, properties,"
                      " created_utc_ms, last_modified_utc_ms FROM attachment ")
        + rest;
}

// Columns count from 0 here, while bound parameters count from 1: file_name is column 4 in the
// select but ?5 in the insert.
Attachment readAttachment(const SqlStatement &row)
{
    return Attachment(row.int64(0), row.int64(1), row.int64(2), AttachmentState::fromInt(int(row.int64(3))),
                      row.text(4), row.int64(5), row.blob(6), AttachmentProperties::fromByteArray(row.blob(7)),
                      row.int64(8), row.int64(9));
}

// The values of the columns after the id, from ?2 on, in the order of the insert.
void bindAttachmentColumns(SqlStatement &statement, const Attachment &attachment)
{
    statement.bind(2, qint64(attachment.textMessageId()))
        .bind(3, qint64(attachment.roomId()))
        .bind(4, qint64(attachment.attachmentState().value()))
        .bind(5, attachment.fileName())
        .bind(6, qint64(attachment.fileSize()))
        .bind(7, attachment.fileChecksum())
        .bind(8, attachment.properties().toByteArray())
        .bind(9, qint64(attachment.createdUtcMillis()))
        .bind(10, qint64(attachment.lastModifiedUtcMillis()));
}

} // namespace

EntityIdToLastModifiedMap AttachmentRepository::attachmentIdToLastModifiedMap(qint64 roomId,
                                                                              const EntityIdRange &range)
{
    return idToLastModifiedMap("attachment", roomId, range);
}

Attachment AttachmentRepository::findAttachment(qint64 attachmentId)
{
    return rowById(attachmentSql("WHERE id = ?1"), attachmentId, readAttachment);
}

AttachmentSet AttachmentRepository::attachmentsByIds(const FlatSet<qint64> &attachmentIds)
{
    // The ids come in as one JSON array in ?1, which json_each() spreads into rows. The SQL text
    // thus stays the same for any number of ids and needs no parameter for each.
    return AttachmentSet(rowsOfIds(attachmentSql("WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"),
                                   attachmentIds, readAttachment));
}

AttachmentSet AttachmentRepository::attachmentsOfTextMessages(const FlatSet<qint64> &textMessageIds)
{
    return AttachmentSet(rowsOfIds(
        attachmentSql("WHERE text_message_id IN (SELECT value FROM json_each(?1)) ORDER BY id"), textMessageIds,
        readAttachment));
}

AttachmentSet AttachmentRepository::attachmentsInState(AttachmentState state)
{
    SqlStatement select(db(), attachmentSql("WHERE state = ?1 ORDER BY id"));
    select.bind(1, qint64(state.value()));
    return AttachmentSet(readRows(select, readAttachment));
}

qint64 AttachmentRepository::insertAttachment(const Attachment &attachment)
{
    // The id comes from insertWithNewId(), which passes it to the lambda; an id already set in the
    // attachment is ignored.
    return m_connection.insertWithNewId("attachment", "next_attachment_id", [&](qint64 id) {
        SqlStatement insert(db(), "INSERT INTO attachment (id, text_message_id, room_id, state, file_name, file_size,"
                                  " file_checksum, properties, created_utc_ms, last_modified_utc_ms)"
                                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        insert.bind(1, id);
        bindAttachmentColumns(insert, attachment);
        return insert.run();
    });
}

bool AttachmentRepository::updateAttachment(const Attachment &attachment)
{
    // The creation time stays as stored.
    SqlStatement update(db(), "UPDATE attachment SET text_message_id = ?2, room_id = ?3, state = ?4, file_name = ?5,"
                              " file_size = ?6, file_checksum = ?7, properties = ?8, last_modified_utc_ms = ?10"
                              " WHERE id = ?1");
    update.bind(1, qint64(attachment.attachmentId()));
    // Binds ?9, the creation time, as well, although the update does not name it. SQLite accepts
    // this because ?10 makes the statement's parameters run up to 10; renumbering the update
    // without gaps would break the shared binding.
    bindAttachmentColumns(update, attachment);
    return update.runOnOneRow();
}

bool AttachmentRepository::deleteAttachment(qint64 attachmentId)
{
    return deleteById("attachment", attachmentId);
}

FlatSet<qint64> AttachmentRepository::attachmentIdsOfRoom(qint64 roomId)
{
    // Selects the ids alone, so file names, checksums and properties are not loaded.
    SqlStatement select(db(), "SELECT id FROM attachment WHERE room_id = ?1 ORDER BY id");
    select.bind(1, roomId);
    return readIds(select);
}

} // namespace ombrix_server_impl
