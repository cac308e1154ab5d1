/*
 * Answers picture requests from a hash of images and fills the gaps with pool tasks. A miss starts
 * a task and stores a transparent image under the same key; the task's result later replaces it
 * and a signal tells the views to ask again. A task's result counts only while its id is
 * registered, so forgetting the id is how room events cancel work. A repeating timer drops images
 * that were not requested for a while.
 */
#include "impl/RoomPictureCacheImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "RoomPictureEngine.h"
#include "ViewContext.h"
#include "impl/CreateRoomPictureTask.h"
#include "time_util/GreenTimer.h"

#include <QThreadPool>

namespace room_picture_cache_impl {

RoomPictureCacheImpl::RoomPictureCacheImpl(ViewContext *viewContext)
    : RoomPictureCache(viewContext)
    , m_viewContext(viewContext)
    , m_expiryTimer(new GreenTimer(this))
{
    // The result crosses from a pool thread to the GUI thread by a queued connection, which needs
    // the registered type to copy it.
    qRegisterMetaType<CreateRoomPictureTaskResult>();
    connect(m_viewContext->model()->engine(), &Engine::engineEvent, this, &RoomPictureCacheImpl::onEngineEvent);
    m_expiryTimer->setSingleShot(false);
    m_expiryTimer->setInterval(ExpiryIntervalMs);
    connect(m_expiryTimer, &GreenTimer::timeout, this, &RoomPictureCacheImpl::removeExpiredItems);
    m_expiryTimer->start();
}

RoomPictureCacheImpl::~RoomPictureCacheImpl() = default;

QImage RoomPictureCacheImpl::roomPicture(qint64 roomId, const QSize &size, double cornerRadius, double devicePixelRatio)
{
    const RoomPictureCacheKey key(roomId, size, cornerRadius, devicePixelRatio);
    const auto found = m_items.constFind(key);
    if (found != m_items.cend())
        return found->roomPicture();

    // The transparent image is stored below in the same call, so repeated paints with this key
    // find it and start no second task.
    startCreateRoomPictureTask(key);
    QImage placeholder(key.pixelSize(), QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(0);
    // With the ratio set, the image paints in logical size: 80 pixels at ratio 2.0 cover 40.
    placeholder.setDevicePixelRatio(devicePixelRatio);
    m_items.insert(key, RoomPictureCacheItem(placeholder));
    return placeholder;
}

void RoomPictureCacheImpl::startCreateRoomPictureTask(const RoomPictureCacheKey &key)
{
    Model *model = m_viewContext->model();
    auto *task = new CreateRoomPictureTask(key, model->roomDisplayName(key.roomId()),
                                           model->engine()->roomPictureEngine()->findRoomPictureByRoomId(key.roomId()));
    connect(task, &CreateRoomPictureTask::done, this, &RoomPictureCacheImpl::onCreateRoomPictureTaskDone);
    m_tasks.insert(task->taskId(), key);
    ++m_startedTaskCount;
    QThreadPool::globalInstance()->start(task, 0);
}

void RoomPictureCacheImpl::onCreateRoomPictureTaskDone(const CreateRoomPictureTaskResult &result)
{
    // An id that is no longer registered belongs to a cancelled task, whose picture may be
    // outdated.
    if (!m_tasks.remove(result.m_taskId))
        return;
    // A failed task leaves the transparent image to expire.
    if (result.m_isFailed)
        return;
    m_items.insert(result.m_key, result.m_item);
    emit roomPictureChanged(result.m_key.roomId());
}

void RoomPictureCacheImpl::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::RoomDeleted: {
        const qint64 roomId = static_cast<const RoomDeletedEngineEvent &>(event).roomId();
        cancelTaskWithRoomId(roomId);
        removeAllItemsWithRoomId(roomId);
        break;
    }
    case EngineEventType::RoomPictureUpdated:
    case EngineEventType::RoomPictureDeleted: {
        const qint64 roomId = event.type() == EngineEventType::RoomPictureUpdated
                                  ? static_cast<const RoomPictureUpdatedEngineEvent &>(event).roomId()
                                  : static_cast<const RoomPictureDeletedEngineEvent &>(event).roomId();
        // A running task still holds the old picture; were its id kept, its result would overwrite
        // the new one. The signal comes last, so that views asking again miss the cache and start
        // a fresh task.
        cancelTaskWithRoomId(roomId);
        removeAllItemsWithRoomId(roomId);
        emit roomPictureChanged(roomId);
        break;
    }
    default:
        break;
    }
}

void RoomPictureCacheImpl::cancelTaskWithRoomId(qint64 roomId)
{
    // The task itself runs on; only its result will be ignored.
    m_tasks.removeIf([roomId](const auto &entry) { return entry.value().roomId() == roomId; });
}

void RoomPictureCacheImpl::removeAllItemsWithRoomId(qint64 roomId)
{
    m_items.removeIf([roomId](const auto &entry) { return entry.key().roomId() == roomId; });
}

void RoomPictureCacheImpl::removeExpiredItems()
{
    // An image last used at 0 ms survives a sweep at 300000 ms, as the comparison is strict, and
    // goes at the next one.
    m_items.removeIf([](const auto &entry) { return entry.value().elapsedFromLastAccessMillis() > MaxUnusedMs; });
}

} // namespace room_picture_cache_impl
