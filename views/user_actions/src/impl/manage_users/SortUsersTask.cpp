/*
 * Puts users in order away from the GUI thread. The constructor stores the inputs, run does the
 * work under ExecutionMonitor, and done carries the ids together with the task's id.
 */
#include "impl/manage_users/SortUsersTask.h"

#include "impl/manage_users/UserComparator.h"

#include "ExecutionMonitor.h"
#include "UserSearchFilter.h"

#include <algorithm>

namespace user_actions_impl {

namespace {

// Tasks are built on the GUI thread only.
qint64 taskIdCounter = 0;

} // namespace

// Ids count upwards, so a receiver can tell the latest task from older ones.
SortUsersTask::SortUsersTask(const UserSet &users, qint64 myUserId, const QString &searchPhrase)
    : m_taskId(taskIdCounter++)
    , m_users(users)
    , m_myUserId(myUserId)
    , m_searchPhrase(searchPhrase)
{
    setAutoDelete(true);
}

void SortUsersTask::run()
{
    ExecutionMonitor::execute([this] { runMonitored(); });
}

void SortUsersTask::runMonitored()
{
    emit done(m_taskId, sortedUserIds(m_users.list(), m_myUserId, m_searchPhrase));
}

// Takes the list by value because it is sorted in place or replaced. An empty phrase keeps all
// users, in the order of UserComparator; otherwise the search filter decides both choice and
// order.
QList<qint64> SortUsersTask::sortedUserIds(QList<User> users, qint64 myUserId, const QString &searchPhrase)
{
    if (!searchPhrase.isEmpty())
        users = UserSearchFilter::filteredAndSortedBySearchPhrase(users, searchPhrase, MaxSearchResults);
    else
        std::sort(users.begin(), users.end(), UserComparator(myUserId));
    QList<qint64> ids;
    ids.reserve(users.size());
    for (const User &user : users)
        ids.append(user.userId());
    return ids;
}

} // namespace user_actions_impl
