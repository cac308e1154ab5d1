/*
 * Holds one source for a thumbnail and turns it into a picture when the pool runs the task. Each
 * factory fills its own source and leaves the other two empty, and runMonitored chooses the maker
 * by looking for the one that is set. The result is emitted on the pool thread.
 */
#include "impl/CreateAttachmentThumbnailTask.h"

#include "thumbnail/ThumbnailMaker.h"

namespace attachment_thumbnail_cache_impl {

CreateAttachmentThumbnailTask::CreateAttachmentThumbnailTask(const QByteArray &imageData, const QString &filePathName,
                                                             const QImage &image, const DpiInfo &dpiInfo)
    : m_imageData(imageData)
    , m_filePathName(filePathName)
    , m_image(image)
    , m_dpiInfo(dpiInfo)
{
}

CreateAttachmentThumbnailTask *CreateAttachmentThumbnailTask::fromImageData(const QByteArray &imageData,
                                                                            const DpiInfo &dpiInfo)
{
    return new CreateAttachmentThumbnailTask(imageData, QString(), QImage(), dpiInfo);
}

CreateAttachmentThumbnailTask *CreateAttachmentThumbnailTask::fromImageFile(const QString &filePathName,
                                                                            const DpiInfo &dpiInfo)
{
    return new CreateAttachmentThumbnailTask(QByteArray(), filePathName, QImage(), dpiInfo);
}

CreateAttachmentThumbnailTask *CreateAttachmentThumbnailTask::fromImage(const QImage &image, const DpiInfo &dpiInfo)
{
    return new CreateAttachmentThumbnailTask(QByteArray(), QString(), image, dpiInfo);
}

void CreateAttachmentThumbnailTask::runMonitored()
{
    QImage thumbnail;
    // Empty input isn't rejected here: a null image or an empty path falls through to the last
    // branch with empty bytes, and `done` is emitted all the same, so a receiver isn't left
    // waiting.
    if (!m_image.isNull())
        thumbnail = ThumbnailMaker::fromImage(m_image, m_dpiInfo);
    else if (!m_filePathName.isEmpty())
        thumbnail = ThumbnailMaker::fromImageDataFile(m_filePathName, m_dpiInfo);
    else
        thumbnail = ThumbnailMaker::fromImageData(m_imageData, m_dpiInfo);
    emit done(thumbnail);
}

} // namespace attachment_thumbnail_cache_impl
