/*
 * Keeps a list of user ids up to date by sorting in the background. A task starts at construction,
 * on a new search phrase and when a user is created or deleted. Its result returns to
 * onSortUsersTaskDone, which stores the list before it emits changed.
 */
#include "impl/manage_users/AsyncUserSorter.h"

#include "impl/manage_users/SortUsersTask.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"

#include <QThreadPool>

namespace user_actions_impl {

AsyncUserSorter::AsyncUserSorter(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    // Lets the id list travel in the queued signal from the pool thread.
    qRegisterMetaType<QList<qint64>>();
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &AsyncUserSorter::onEngineEvent);
    startSortUsersTask();
}

void AsyncUserSorter::setSearchPhrase(const QString &searchPhrase)
{
    if (searchPhrase == m_searchPhrase)
        return;
    m_searchPhrase = searchPhrase;
    startSortUsersTask();
}

void AsyncUserSorter::startSortUsersTask()
{
    Model *model = m_viewContext->model();
    auto *task = new SortUsersTask(model->engine()->userEngine()->allUsers(), model->myUserId(), m_searchPhrase);
    // The id is read and done is connected before the start, because the pool deletes the task
    // after its run.
    m_latestTaskId = task->taskId();
    connect(task, &SortUsersTask::done, this, &AsyncUserSorter::onSortUsersTaskDone);
    QThreadPool::globalInstance()->start(task, 0);
}

void AsyncUserSorter::onSortUsersTaskDone(qint64 taskId, const QList<qint64> &userIds)
{
    // If tasks 4 and 5 overlap and 5 ends first, its list is taken and the late result of 4 is
    // dropped.
    if (taskId != m_latestTaskId || userIds == m_userIds)
        return;
    m_userIds = userIds;
    emit changed();
}

void AsyncUserSorter::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserCreated || event.type() == EngineEventType::UserDeleted)
        startSortUsersTask();
}

} // namespace user_actions_impl
