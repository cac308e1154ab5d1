/*
 * Answers reads of upload tasks from memory and sends writes to the wrapped DAO first, then to the
 * in-memory map. The map is filled from the DAO's full select, so it matches the table only while
 * writes go through this class. The DAO is held as a raw pointer, also inside the loader, and must
 * outlive the cache.
 */
#include "impl/AttachmentUploadTaskCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

AttachmentUploadTaskCache::AttachmentUploadTaskCache(AttachmentUploadTaskDao *taskDao)
    : m_taskDao(taskDao)
    , m_tasks([taskDao] { return taskDao->selectAllAttachmentUploadTasks(); })
{
}

void AttachmentUploadTaskCache::insertOrReplaceAttachmentUploadTask(const AttachmentUploadTask &task)
{
    // The table goes first: if this throws, the map has not taken up a task that was never stored.
    m_taskDao->insertOrReplaceAttachmentUploadTask(task);
    m_tasks.insertOrReplace(task);
}

void AttachmentUploadTaskCache::deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    m_taskDao->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    m_tasks.remove(attachmentId);
}

AttachmentUploadTask AttachmentUploadTaskCache::findAttachmentUploadTaskByAttachmentId(qint64 attachmentId)
{
    return m_tasks.find(attachmentId);
}

QList<AttachmentUploadTask> AttachmentUploadTaskCache::selectAllAttachmentUploadTasks()
{
    return m_tasks.all();
}

void AttachmentUploadTaskCache::clear()
{
    // Only memory is affected; the DAO is not asked to delete any row.
    m_tasks.clear();
}

QString AttachmentUploadTaskCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)) + QLatin1Char('[')
        + QString::number(m_tasks.size()) + QLatin1Char(']');
}

} // namespace storage_cache_impl
