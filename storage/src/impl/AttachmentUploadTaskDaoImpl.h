/*
 * Declares the storage of attachment upload tasks behind the AttachmentUploadTaskDao interface:
 * calls are handed to one TransferTaskTable, which is the sole state, with the attachment id as
 * the key.
 */
#pragma once

#include "AttachmentUploadTaskDao.h"
#include "impl/TransferTaskTable.h"

namespace storage_impl {

class AttachmentUploadTaskDaoImpl : public AttachmentUploadTaskDao
{
public:
    explicit AttachmentUploadTaskDaoImpl(DaoImplNeeds *needs);

    void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

private:
    TransferTaskTable<AttachmentUploadTask> m_table;
};

} // namespace storage_impl
