/*
 * Keeps the newest task of each feeder and cancels those it displaces; the map holds plain
 * pointers, which a task's destructor takes out if still there.
 */
#include "impl/DrawUserPictureTaskRegistry.h"

#include "impl/DrawUserPictureTask.h"

#include <QMutexLocker>

namespace user_picture_feeder_impl {

DrawUserPictureTaskRegistry *DrawUserPictureTaskRegistry::global()
{
    static DrawUserPictureTaskRegistry registry;
    return &registry;
}

void DrawUserPictureTaskRegistry::onTaskCreated(DrawUserPictureTask *task)
{
    QMutexLocker locker(&m_mutex);
    // Locks the mutex a second time, which works only because it is recursive.
    cancelTasksByFeederId(task->feederId());
    m_tasks.insert(task->feederId(), task);
}

void DrawUserPictureTaskRegistry::onTaskIsAboutToBeDestroyed(DrawUserPictureTask *task)
{
    QMutexLocker locker(&m_mutex);
    if (!m_tasks.isEmpty())
        m_tasks.remove(task->feederId(), task);
}

void DrawUserPictureTaskRegistry::cancelTasksByFeederId(qint64 feederId)
{
    // Cancelling under the lock keeps the pointers valid, since a task's destructor waits for this
    // mutex.
    QMutexLocker locker(&m_mutex);
    const QList<DrawUserPictureTask *> tasks = m_tasks.values(feederId);
    m_tasks.remove(feederId);
    for (DrawUserPictureTask *task : tasks)
        task->cancel();
}

int DrawUserPictureTaskRegistry::registeredTaskCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_tasks.size();
}

} // namespace user_picture_feeder_impl
