/*
 * Keeps the futures of started tasks in the order they were appended and cancels those no longer
 * wanted. Cancelling only marks a future; a task already running ends when it next checks for it.
 * The entries are changed through the shared pointer, so a removal shows in every copy of the
 * list.
 */
#include "impl/common/AsyncTaskResultsList.h"

#include <QDebug>

namespace entity_picture_editor_impl {

AsyncTaskResultsList::AsyncTaskResultsList()
    : m_entries(std::make_shared<QList<Entry> >())
{
}

void AsyncTaskResultsList::appendAsyncTaskResult(qint64 taskId, const QFuture<QImage> &future)
{
    if (!m_entries->isEmpty() && taskId < m_entries->last().first)
        qCritical() << "TaskAsyncResultsList::appendTask: appending task with id lower than last present task id";
    m_entries->append(Entry(taskId, future));
}

void AsyncTaskResultsList::canselAndClearAllAsyncTaskResults()
{
    for (Entry &entry : *m_entries)
        entry.second.cancel();
    m_entries->clear();
}

void AsyncTaskResultsList::canselAndRemoveAsyncTaskResultsPreviousToTask(qint64 taskId)
{
    // Stops at the first id that is not lower, so it relies on ascending ids: with 3, 7, 5 and
    // taskId 6 only the 3 goes.
    while (!m_entries->isEmpty() && m_entries->first().first < taskId)
        m_entries->takeFirst().second.cancel();
}

void AsyncTaskResultsList::canselAndRemoveAsyncTaskResultsWithStep(qint64 step)
{
    // A list of no more than step entries stays whole.
    if (m_entries->size() <= qMax<qint64>(step, 1))
        return;
    if (step <= 1) {
        while (m_entries->size() > 1)
            m_entries->takeFirst().second.cancel();
        return;
    }
    // Between the oldest and the newest: drop one, keep step - 1, drop one, ...
    QList<Entry> kept{m_entries->first()};
    // With step 3 and ids 1 to 8, ids 2 and 5 are cancelled and 1, 3, 4, 6, 7, 8 remain.
    for (qsizetype i = 1; i + 1 < m_entries->size(); ++i) {
        Entry &entry = (*m_entries)[i];
        if ((i - 1) % step == 0)
            entry.second.cancel();
        else
            kept.append(entry);
    }
    kept.append(m_entries->last());
    *m_entries = kept;
}

QList<qint64> AsyncTaskResultsList::taskIds() const
{
    QList<qint64> ids;
    for (const Entry &entry : *m_entries)
        ids.append(entry.first);
    return ids;
}

} // namespace entity_picture_editor_impl
