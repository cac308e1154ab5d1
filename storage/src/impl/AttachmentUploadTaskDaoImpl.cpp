/*
 * Supplies the SQL of the upload task table and forwards the DAO calls to a TransferTaskTable
 * built with it.
 */
#include "impl/AttachmentUploadTaskDaoImpl.h"

namespace storage_impl {

namespace {

// The texts are matched by position: create, insert, delete, find one, select all. ATTACHMENT_ID
// is the primary key, so storing a second task for attachment 7 replaces the first. SELECT *
// returns the columns in the order of the CREATE statement, so a change there also changes what a
// reader gets by position.
const TransferTaskTableSql kSql = {
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, STATE "
    "INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
    "INSERT OR REPLACE INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)",
    "DELETE FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?",
    "SELECT * FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?",
    "SELECT * FROM ATTACHMENT_UPLOAD_TASK",
};

} // namespace

AttachmentUploadTaskDaoImpl::AttachmentUploadTaskDaoImpl(DaoImplNeeds *needs)
    : m_table(needs, kSql)
{
}

void AttachmentUploadTaskDaoImpl::insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task)
{
    m_table.insertOrReplace(task);
}

void AttachmentUploadTaskDaoImpl::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    m_table.deleteByAttachmentId(attachmentId);
}

AttachmentUploadTask AttachmentUploadTaskDaoImpl::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_table.findByAttachmentId(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskDaoImpl::selectAllAttachmentUploadTasks()
{
    return m_table.selectAll();
}

} // namespace storage_impl
