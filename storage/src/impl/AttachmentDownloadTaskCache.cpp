/*
 * Puts a map of tasks in front of another download task DAO. Inserts and deletes go to that DAO
 * first and then to the map, while lookups are answered by the map, which gets its content through
 * the loader given in the constructor.
 */
#include "impl/AttachmentDownloadTaskCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

AttachmentDownloadTaskCache::AttachmentDownloadTaskCache(AttachmentDownloadTaskDao *taskDao)
    : m_taskDao(taskDao)
    , m_tasks([taskDao] { return taskDao->selectAllAttachmentDownloadTasks(); })
{
}

void AttachmentDownloadTaskCache::insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task)
{
    // The table comes first: if this call throws, the map is not touched and does not show a task
    // that was not stored.
    m_taskDao->insertOrReplaceAttachmentDownloadTask(task);
    m_tasks.insertOrReplace(task);
}

void AttachmentDownloadTaskCache::deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    m_taskDao->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    m_tasks.remove(attachmentId);
}

AttachmentDownloadTask AttachmentDownloadTaskCache::findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId)
{
    return m_tasks.find(attachmentId);
}

QList<AttachmentDownloadTask> AttachmentDownloadTaskCache::selectAllAttachmentDownloadTasks()
{
    return m_tasks.all();
}

void AttachmentDownloadTaskCache::clear()
{
    // Drops the tasks from memory only; the wrapped DAO is not called.
    m_tasks.clear();
}

QString AttachmentDownloadTaskCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)) + QLatin1Char('[')
        + QString::number(m_tasks.size()) + QLatin1Char(']');
}

} // namespace storage_cache_impl
