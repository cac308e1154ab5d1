#pragma once

#include <QFuture>
#include <QImage>
#include <QList>
#include <QPair>

#include <memory>

namespace entity_picture_editor_impl {

// The running transformations of one purpose as (task id, future), oldest first, so that
// a newer request can cancel the ones it makes useless. Copies share one list; dropping
// the last copy releases the futures without cancelling them. GUI thread only.
class AsyncTaskResultsList
{
public:
    using Entry = QPair<qint64, QFuture<QImage> >;

    AsyncTaskResultsList();

    // Ids should grow; a lower one is logged and appended all the same.
    void appendAsyncTaskResult(qint64 taskId, const QFuture<QImage> &future);
    void canselAndClearAllAsyncTaskResults();
    // Cancels and forgets the entries with a lower id than the given one.
    void canselAndRemoveAsyncTaskResultsPreviousToTask(qint64 taskId);
    // Thins the list out: keeps the oldest and the newest, and every step-th entry
    // between them; a step of 1 or less keeps only the newest.
    void canselAndRemoveAsyncTaskResultsWithStep(qint64 step);

    const QList<Entry> &entries() const { return *m_entries; }
    QList<qint64> taskIds() const;

private:
    std::shared_ptr<QList<Entry> > m_entries;
};

} // namespace entity_picture_editor_impl
