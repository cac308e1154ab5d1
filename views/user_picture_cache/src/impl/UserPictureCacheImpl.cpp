/*
 * Keeps images by key and has missing ones made in the background. A miss stores a transparent
 * image and starts a task, whose result comes back through the event loop, replaces the entry and
 * is announced. A picture event drops the user's entries and raises the user's generation, so
 * results of tasks started earlier no longer match on arrival. A timer removes entries that have
 * gone unused.
 */
#include "impl/UserPictureCacheImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "ViewContext.h"
#include "impl/CreateUserPictureTask.h"
#include "time_util/GreenTimer.h"
#include "time_util/GreenTimerClock.h"

#include <QThreadPool>

namespace user_picture_cache_impl {

UserPictureCacheImpl::UserPictureCacheImpl(ViewContext *viewContext)
    : UserPictureCache(viewContext)
    , m_viewContext(viewContext)
    , m_serviceTimer(new GreenTimer(this))
{
    // The key is an argument of a signal queued from a pool thread to this one, which needs its
    // meta type.
    qRegisterMetaType<UserPictureCacheKey>();
    connect(m_viewContext->model()->engine(), &Engine::engineEvent, this, &UserPictureCacheImpl::onEngineEvent);
    connect(m_serviceTimer, &GreenTimer::timeout, this, &UserPictureCacheImpl::onService);
    m_serviceTimer->setInterval(ServiceIntervalMs);
    m_serviceTimer->start();
}

UserPictureCacheImpl::~UserPictureCacheImpl() = default;

const QImage &UserPictureCacheImpl::userPicture(qint64 userId, const QSize &size, double cornerRadius,
                                                double devicePixelRatio, const QColor &borderColor)
{
    const UserPictureCacheKey key(userId, size, cornerRadius, devicePixelRatio, borderColor);
    auto found = m_items.find(key);
    if (found != m_items.end())
        return found->userPicture();

    // Stored before the task starts, so further requests for the key are hits and start no second
    // task.
    QImage transparent(key.pixelSize(), QImage::Format_ARGB32_Premultiplied);
    transparent.fill(0);
    transparent.setDevicePixelRatio(devicePixelRatio);
    auto inserted = m_items.insert(key, UserPictureCacheItem(userId, transparent));
    startCreateUserPictureTask(key);
    // Still valid, because starting the task leaves m_items alone and the result is inserted only
    // from the event loop.
    return inserted->userPicture();
}

void UserPictureCacheImpl::startCreateUserPictureTask(const UserPictureCacheKey &key)
{
    Engine *engine = m_viewContext->model()->engine();
    auto *task = new CreateUserPictureTask(key, engine->userEngine()->findUserByUserId(key.userId()),
                                           engine->userPictureEngine()->findUserPictureByUserId(key.userId()));
    // Read in the same turn as the user's data, so it tells which picture the task works from. A
    // user without an entry counts as 0.
    const qint64 generation = m_pictureGenerations.value(key.userId());
    // Connected before the start, after which the pool may run and delete the task. With this as
    // context the lambda runs on the cache's thread, and not at all once the cache is destroyed.
    connect(task, &CreateUserPictureTask::done, this,
            [this, generation](const UserPictureCacheKey &doneKey, const QImage &image) {
                onCreateUserPictureTaskDone(doneKey, image, generation);
            });
    ++m_startedTaskCount;
    QThreadPool::globalInstance()->start(task, 0);
}

void UserPictureCacheImpl::onCreateUserPictureTaskDone(const UserPictureCacheKey &key, const QImage &image,
                                                       qint64 pictureGeneration)
{
    // A task started at generation 0 whose user has reached 1 ends here without a signal, since
    // the change was already announced.
    if (pictureGeneration != m_pictureGenerations.value(key.userId()))
        return;
    // Replaces the transparent image, or adds the entry again if the service removed it meanwhile.
    // The new item counts as used now.
    m_items.insert(key, UserPictureCacheItem(key.userId(), image));
    emit userPictureChanged(key.userId());
}

void UserPictureCacheImpl::onService()
{
    const qint64 now = GreenTimerClock::nowInMillis();
    // An entry last used at 0 survives a tick at 300000 and goes at the next, at 360000.
    m_items.removeIf([now](const auto &entry) { return entry.value().lastUse() + MaxUnusedMs < now; });
}

void UserPictureCacheImpl::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::UserPictureChanged:
        deleteAllItemsByUserId(static_cast<const UserPictureChangedEngineEvent &>(event).userId());
        break;
    case EngineEventType::UserPictureDeleted:
        deleteAllItemsByUserId(static_cast<const UserPictureDeletedEngineEvent &>(event).userId());
        break;
    default:
        break;
    }
}

void UserPictureCacheImpl::deleteAllItemsByUserId(qint64 userId)
{
    m_items.removeIf([userId](const auto &entry) { return entry.value().userId() == userId; });
    // Raised before the signal: a slot that asks for the picture at once starts a task under the
    // new generation, and its result is kept.
    ++m_pictureGenerations[userId];
    emit userPictureChanged(userId);
}

} // namespace user_picture_cache_impl
