#pragma once

#include <QMultiHash>
#include <QRecursiveMutex>

namespace user_picture_feeder_impl {

class DrawUserPictureTask;

// The process-wide register of drawing tasks by feeder, through which a feeder's new task
// cancels its older ones: only the newest task of a feeder stays registered. Reached from
// the GUI thread and from pool threads (a task's destructor), always under its mutex.
class DrawUserPictureTaskRegistry
{
public:
    static DrawUserPictureTaskRegistry *global();

    // Cancels the feeder's registered tasks and registers this one.
    void onTaskCreated(DrawUserPictureTask *task);
    void onTaskIsAboutToBeDestroyed(DrawUserPictureTask *task);
    void cancelTasksByFeederId(qint64 feederId);

    int registeredTaskCount() const;

private:
    DrawUserPictureTaskRegistry() = default;

    mutable QRecursiveMutex m_mutex;
    QMultiHash<qint64, DrawUserPictureTask *> m_tasks;
};

} // namespace user_picture_feeder_impl
