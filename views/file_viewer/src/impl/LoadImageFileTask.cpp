/*
 * Loads a picture off the calling thread and hands it over by signal.
 */
#include "impl/LoadImageFileTask.h"

#include "image/ImageUtil.h"

namespace file_viewer_impl {

LoadImageFileTask::LoadImageFileTask(const QString &filePathName)
    : m_filePathName(filePathName)
{
}

void LoadImageFileTask::runMonitored()
{
    QImage image = ImageUtil::loadWithAutoTransform(m_filePathName, QByteArray());
    // A null image has no pixels to convert and is passed on as it is.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    emit loaded(image);
}

} // namespace file_viewer_impl
