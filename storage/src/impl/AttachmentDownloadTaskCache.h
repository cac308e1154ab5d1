/*
 * Declares a download task DAO that wraps another one and shares its interface, so callers can use
 * either. Changes have to go through this object, since those made directly on the wrapped DAO are
 * not passed to the map.
 */
#pragma once

#include "AttachmentDownloadTaskDao.h"
#include "impl/TransferTaskMap.h"

#include <QString>

namespace storage_cache_impl {

// Keeps the whole ATTACHMENT_DOWNLOAD_TASK table in memory after its first use.
class AttachmentDownloadTaskCache : public AttachmentDownloadTaskDao
{
public:
    explicit AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *taskDao);

    void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

    void clear();
    QString toString() const;

private:
    // Not owned; it must outlive this object, as the loader in m_tasks uses it too.
    AttachmentDownloadTaskDao *m_taskDao;
    TransferTaskMap<AttachmentDownloadTask> m_tasks;
};

} // namespace storage_cache_impl
