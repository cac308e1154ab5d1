/*
 * Checks which entries of a list of running tasks survive each way of pruning, and that exactly
 * the dropped ones are cancelled. No picture is computed: Running fills the list with futures of
 * promises it holds itself, and cancelling a future shows in its promise. The last two tests cover
 * copies of the list and ids that arrive out of order.
 */
#include "impl/common/AsyncTaskResultsList.h"

#include "testkit/LogCapture.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace entity_picture_editor_impl;

namespace {

// A list of running tasks with the given ids, and the promises behind them.
struct Running
{
    explicit Running(const QList<qint64> &ids)
    {
        for (qint64 id : ids) {
            auto promise = std::make_shared<QPromise<QImage> >();
            promise->start();
            list.appendAsyncTaskResult(id, promise->future());
            promises[id] = promise;
        }
    }
    ~Running()
    {
        // A QPromise destroyed unfinished cancels its future, so each one is finished first.
        for (auto &[id, promise] : promises)
            promise->finish();
    }

    // The map yields the ids in ascending order, whatever the order of appending, so the result
    // compares directly with ids picked from an ascending list.
    QList<qint64> cancelledIds() const
    {
        QList<qint64> ids;
        for (const auto &[id, promise] : promises) {
            if (promise->isCanceled())
                ids.append(id);
        }
        return ids;
    }

    AsyncTaskResultsList list;
    std::map<qint64, std::shared_ptr<QPromise<QImage> > > promises;
};

} // namespace

TEST(AsyncTaskResultsList, PruningCancelsExactlyWhatItRemoves)
{
    struct Case
    {
        const char *what;
        QList<qint64> ids;
        std::function<void(AsyncTaskResultsList &)> prune;
        QList<qint64> kept;
    };
    // Counted back from the last entry as 1, step 3 over seven ids drops the third and the sixth,
    // which are 5 and 2, not 3 and 6. The last entry survives each step case, even step 1, and
    // step 0 behaves like step 1. Step 5 over five ids drops nothing.
    const Case cases[] = {
        {"previous to 4", {1, 2, 3, 4, 5}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsPreviousToTask(4); }, {4, 5}},
        {"previous to 1", {1, 2, 3}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsPreviousToTask(1); }, {1, 2, 3}},
        {"previous to an id past the end", {1, 2}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsPreviousToTask(9); },
         {}},
        {"step 2", {1, 2, 3, 4, 5}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsWithStep(2); }, {1, 3, 5}},
        {"step 1", {1, 2, 3, 4, 5}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsWithStep(1); }, {5}},
        {"step 0", {1, 2, 3}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsWithStep(0); }, {3}},
        {"step 5", {1, 2, 3, 4, 5}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsWithStep(5); }, {1, 2, 3, 4, 5}},
        {"step 3", {1, 2, 3, 4, 5, 6, 7}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsWithStep(3); },
         {1, 3, 4, 6, 7}},
        {"step 1 on one entry", {8}, [](auto &l) { l.canselAndRemoveAsyncTaskResultsWithStep(1); }, {8}},
        {"clear all", {1, 2, 3}, [](auto &l) { l.canselAndClearAllAsyncTaskResults(); }, {}},
    };
    for (const Case &c : cases) {
        Running running(c.ids);
        c.prune(running.list);
        EXPECT_EQ(running.list.taskIds(), c.kept) << c.what;
        QList<qint64> removed;
        for (qint64 id : c.ids) {
            if (!c.kept.contains(id))
                removed.append(id);
        }
        EXPECT_EQ(running.cancelledIds(), removed) << c.what;
    }
}

TEST(AsyncTaskResultsList, CopiesShareOneList)
{
    Running running({1, 2});
    // Copying does not make a snapshot: pruning through the copy shortens the first list too.
    AsyncTaskResultsList copy = running.list;
    copy.canselAndRemoveAsyncTaskResultsPreviousToTask(2);
    EXPECT_EQ(running.list.taskIds(), QList<qint64>{2});
}

TEST(AsyncTaskResultsList, AnOutOfOrderIdIsLoggedAndAppended)
{
    // The capture must exist before the list is filled, because the message is logged while
    // Running is constructed. The late id 3 is still kept, behind 7.
    testkit::LogCapture log;
    Running running({7, 3});
    EXPECT_EQ(running.list.taskIds(), (QList<qint64>{7, 3}));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{"TaskAsyncResultsList::appendTask: appending task with id lower than last present task id"});
}
