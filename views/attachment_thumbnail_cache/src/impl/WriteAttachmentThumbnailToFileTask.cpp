/*
 * Saves a byte array from a pool thread, making the missing folders of its path first and logging
 * a critical message if a step fails.
 */
#include "impl/WriteAttachmentThumbnailToFileTask.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>

namespace attachment_thumbnail_cache_impl {

WriteAttachmentThumbnailToFileTask::WriteAttachmentThumbnailToFileTask(const QString &filePathName,
                                                                       const QByteArray &data)
    : m_filePathName(filePathName)
    , m_data(data)
{
}

void WriteAttachmentThumbnailToFileTask::startWrite(const QString &filePathName, const QByteArray &data)
{
    QThreadPool::globalInstance()->start(new WriteAttachmentThumbnailToFileTask(filePathName, data));
}

void WriteAttachmentThumbnailToFileTask::runMonitored()
{
    if (QDir().mkpath(QFileInfo(m_filePathName).path())) {
        QSaveFile file(m_filePathName);
        // The final name changes only in commit(). Comparing the count also catches a short write,
        // for which write() returns less than the size instead of -1.
        if (file.open(QIODevice::WriteOnly) && file.write(m_data) == m_data.size() && file.commit())
            return;
        file.cancelWriting();
    }
    qCritical().noquote() << "Failed to save thumbnail in local cache.";
}

} // namespace attachment_thumbnail_cache_impl
