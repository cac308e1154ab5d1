/*
 * Supplies the SQL for the ATTACHMENT_DOWNLOAD_TASK table and forwards each operation to m_table,
 * which is built from these texts.
 */
#include "impl/AttachmentDownloadTaskDaoImpl.h"

namespace storage_impl {

namespace {

// The texts are matched to the fields of TransferTaskTableSql by position, so their order matters.
// With ATTACHMENT_ID as the primary key an attachment has one task at most: storing a second task
// for attachment 5 replaces the path and state of the first.
const TransferTaskTableSql kSql = {
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, STATE "
    "INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
    "INSERT OR REPLACE INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)",
    "DELETE FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?",
    "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?",
    "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK",
};

} // namespace

AttachmentDownloadTaskDaoImpl::AttachmentDownloadTaskDaoImpl(DaoImplNeeds *needs)
    : m_table(needs, kSql)
{
}

void AttachmentDownloadTaskDaoImpl::insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    m_table.insertOrReplace(task);
}

void AttachmentDownloadTaskDaoImpl::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    m_table.deleteByAttachmentId(attachmentId);
}

AttachmentDownloadTask AttachmentDownloadTaskDaoImpl::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_table.findByAttachmentId(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskDaoImpl::selectAllAttachmentDownloadTasks()
{
    return m_table.selectAll();
}

} // namespace storage_impl
