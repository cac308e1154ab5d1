/*
 * Makes one room picture for the cache as a pool task: it decodes, scales and rounds the stored
 * picture, or draws a placeholder when that yields no image. The result leaves through the done
 * signal with the task's id and key, on failure too.
 */
#include "impl/CreateRoomPictureTask.h"

#include "ExecutionMonitor.h"
#include "PlaceholderDrawer.h"
#include "ViewUtil.h"
#include "image/ImageUtil.h"

namespace room_picture_cache_impl {

// A plain counter without a lock, so tasks are to be constructed on one thread.
qint64 CreateRoomPictureTask::m_nextTaskId = 1;

CreateRoomPictureTask::CreateRoomPictureTask(const RoomPictureCacheKey &key, const QString &roomDisplayName,
                                             const RoomPicture &roomPicture)
    : m_taskId(m_nextTaskId++)
    , m_key(key)
    , m_roomDisplayName(roomDisplayName)
    , m_roomPicture(roomPicture)
{
    setAutoDelete(true);
}

void CreateRoomPictureTask::run()
{
    if (ExecutionMonitor::execute([this] { runMonitored(); }) != 0) {
        // Reporting the failure keeps the receiver from waiting for a result that would never
        // come.
        CreateRoomPictureTaskResult failed;
        failed.m_taskId = m_taskId;
        failed.m_key = m_key;
        failed.m_isFailed = true;
        emit done(failed);
    }
}

void CreateRoomPictureTask::runMonitored()
{
    QImage image = createRoomPicture();
    if (image.isNull())
        image = createRoomPictureStub();
    CreateRoomPictureTaskResult result;
    result.m_taskId = m_taskId;
    result.m_key = m_key;
    result.m_item = RoomPictureCacheItem(image);
    emit done(result);
}

QImage CreateRoomPictureTask::createRoomPicture() const
{
    if (m_roomPicture.isNull() || m_roomPicture.imageData().isEmpty())
        return QImage();
    const QSize pixelSize = m_key.pixelSize();
    if (pixelSize.width() <= 0 || pixelSize.height() <= 0)
        return QImage();
    const QImage decoded = ViewUtil::decodePicture(m_roomPicture.imageData());
    if (decoded.isNull())
        return QImage();
    // The radius is logical and the image is in device pixels: radius 4 at ratio 2 rounds by 8
    // pixels.
    QImage image = ImageUtil::roundedImage(ImageUtil::clippedAndScaledToFit(decoded, pixelSize),
                                           m_key.cornerRadius() * m_key.devicePixelRatio());
    image.setDevicePixelRatio(m_key.devicePixelRatio());
    return image;
}

QImage CreateRoomPictureTask::createRoomPictureStub() const
{
    QImage image = PlaceholderDrawer::draw(m_roomDisplayName, m_key.pixelSize());
    image.setDevicePixelRatio(m_key.devicePixelRatio());
    return image;
}

} // namespace room_picture_cache_impl
