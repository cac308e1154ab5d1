/*
 * Declares the storage of attachment download tasks behind the AttachmentDownloadTaskDao
 * interface: one TransferTaskTable for the task type is its sole state, and tasks are found and
 * deleted by attachment id or read as a whole list.
 */
#pragma once

#include "AttachmentDownloadTaskDao.h"
#include "impl/TransferTaskTable.h"

namespace storage_impl {

class AttachmentDownloadTaskDaoImpl : public AttachmentDownloadTaskDao
{
public:
    explicit AttachmentDownloadTaskDaoImpl(DaoImplNeeds *needs);

    void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

private:
    TransferTaskTable<AttachmentDownloadTask> m_table;
};

} // namespace storage_impl
