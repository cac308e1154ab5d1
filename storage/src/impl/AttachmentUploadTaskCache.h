/*
 * Declares a DAO that wraps another DAO of the same interface, so callers can use it in place of
 * the database one, with clear and toString on top.
 */
#pragma once

#include "AttachmentUploadTaskDao.h"
#include "impl/TransferTaskMap.h"

#include <QString>

namespace storage_cache_impl {

// Keeps the whole ATTACHMENT_UPLOAD_TASK table in memory after its first use.
class AttachmentUploadTaskCache : public AttachmentUploadTaskDao
{
public:
    explicit AttachmentUploadTaskCache(AttachmentUploadTaskDao *taskDao);

    void insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

    void clear();
    QString toString() const;

private:
    // Not owned: nothing in this class deletes it.
    AttachmentUploadTaskDao *m_taskDao;
    TransferTaskMap<AttachmentUploadTask> m_tasks;
};

} // namespace storage_cache_impl
