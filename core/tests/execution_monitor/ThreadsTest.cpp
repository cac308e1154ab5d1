/*
 * Checks the ids and interruption of SmartRunnable tasks and the lifetimes of MonitoredThread and
 * ServantThread. Tasks run either directly on the test's stack or through the global pool, and the
 * global id set tells whether a task is still registered. The servant tests delete owner, thread
 * and servant in different orders and watch them through QPointer guards while the event loop
 * runs. One case uses a helper process, because it needs the application object itself to go away.
 */
#include "MonitoredThread.h"
#include "ServantThread.h"
#include "SmartRunnable.h"
#include "SmartRunnableIdSet.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// Runs a given function as the task body and hands it the task, so the function can ask for its
// own id and interruption state. It overrides runMonitored and leaves run() to the base class,
// which decides whether the body is called at all.
class FunctionTask : public SmartRunnable
{
public:
    explicit FunctionTask(std::function<void(FunctionTask *)> body) : m_body(std::move(body)) {}
    void runMonitored() override { m_body(this); }

private:
    std::function<void(FunctionTask *)> m_body;
};

} // namespace

// The child reports through its exit code: 0 if the two ids are 0 and 1, else 1.
TEST(SmartRunnableTest, FirstIdOfTheProcessIsZero)
{
    // A fresh process: the child of this death test.
    EXPECT_EXIT(
        {
            FunctionTask first([](FunctionTask *) {});
            FunctionTask second([](FunctionTask *) {});
            std::_Exit(first.smartRunnableId() == 0 && second.smartRunnableId() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SmartRunnableTest, IdsAreConsecutiveAndNeverReused)
{
    qint64 previous = -1;
    // Each task is destroyed at the end of its pass. If the first one had id 5, the next must get
    // 6, although 5 is no longer registered.
    for (int i = 0; i < 3; ++i) {
        FunctionTask task([](FunctionTask *) {});
        if (previous >= 0) {
            EXPECT_EQ(task.smartRunnableId(), previous + 1);
        }
        previous = task.smartRunnableId();
        EXPECT_TRUE(SmartRunnableIdSet::global().contains(previous));
    }
    // The last task went out of scope with the loop, and its destruction took the id out of the
    // set.
    EXPECT_FALSE(SmartRunnableIdSet::global().contains(previous));
}

TEST(SmartRunnableTest, InterruptionByIdBeforeAndDuringTheRun)
{
    bool ran = false;
    FunctionTask skipped([&](FunctionTask *) { ran = true; });
    EXPECT_FALSE(skipped.isInterruptionRequested());
    SmartRunnable::requestInterruption(skipped.smartRunnableId());
    EXPECT_TRUE(skipped.isInterruptionRequested());
    // A request made before the start makes run() return without calling the body.
    skipped.run();
    EXPECT_FALSE(ran);
    // Again, and for ids that are gone or were never handed out: no effect.
    SmartRunnable::requestInterruption(skipped.smartRunnableId());
    SmartRunnable::requestInterruption(-1);
    SmartRunnable::requestInterruption(std::numeric_limits<qint64>::max());

    bool sawRequest = false;
    // Interruption is only a flag: the body goes on after the request and has to poll for it.
    FunctionTask running([&](FunctionTask *self) {
        SmartRunnable::requestInterruption(self->smartRunnableId());
        sawRequest = self->isInterruptionRequested();
    });
    running.run();
    EXPECT_TRUE(sawRequest);
}

TEST(SmartRunnableTest, PoolRunsTheBodyUnderTheMonitorAndDeletesTheTask)
{
    testkit::LogCapture log;
    std::atomic<int> done{0};
    auto *throwing = new FunctionTask([&](FunctionTask *) {
        ++done;
        throw std::runtime_error("task failed");
    });
    // Read before start(), because the pool deletes the task after its run and the pointer may
    // dangle from then on.
    const qint64 id = throwing->smartRunnableId();
    QThreadPool::globalInstance()->start(throwing);
    // Also puts the checks below after the end of the task, so the log line and the id removal
    // have happened.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("std::exception:  task failed")));
    // Auto-deleted, which unregistered the id; a late request is harmless.
    EXPECT_FALSE(SmartRunnableIdSet::global().contains(id));
    SmartRunnable::requestInterruption(id);
}

TEST(MonitoredThreadTest, RunsItsEventLoopUnderItsName)
{
    MonitoredThread thread;
    EXPECT_EQ(thread.objectName(), QStringLiteral("MonitoredThread"));
    QObject worker;
    // A queued call runs in the thread its receiver lives in, so it arrives only if the new thread
    // runs an event loop.
    worker.moveToThread(&thread);
    thread.start();
    std::atomic<QThread *> ranIn{nullptr};
    QMetaObject::invokeMethod(&worker, [&] { ranIn = QThread::currentThread(); },
                              Qt::QueuedConnection);
    EXPECT_TRUE(testkit::waitUntil([&] { return ranIn.load() != nullptr; }));
    EXPECT_EQ(ranIn.load(), &thread);
    thread.quit();
    // The thread must have ended before its object leaves the scope, since Qt aborts when a
    // running QThread is destroyed.
    EXPECT_TRUE(thread.wait(10000));
}

TEST(ServantThreadTest, AdoptsTheServantAndCleansUpWhenTheOwnerGoes)
{
    auto *owner = new QObject;
    auto *servant = new QObject;
    QPointer<QObject> servantGuard(servant);
    auto *thread = new ServantThread(servant, owner);
    QPointer<QThread> threadGuard(thread);
    EXPECT_EQ(thread->objectName(), QStringLiteral("ServantThread"));
    // The parent is the application, not the owner, so deleting the owner does not delete the
    // thread as a child; the clean-up below has to come about another way.
    EXPECT_EQ(thread->parent(), QCoreApplication::instance());
    EXPECT_EQ(servant->thread(), thread);
    EXPECT_FALSE(thread->isRunning());

    std::atomic<bool> started{false};
    // With the servant as context, the lambda runs in the servant's thread, hence the atomic.
    QObject::connect(thread, &QThread::started, servant, [&] { started = true; });
    thread->start();
    EXPECT_TRUE(testkit::waitUntil([&] { return started.load(); }));

    delete owner;
    // The thread and the servant go away asynchronously, so the event loop must run until both
    // guards are cleared.
    EXPECT_TRUE(testkit::waitUntil([&] { return !threadGuard && !servantGuard; }));
}

TEST(ServantThreadTest, NeverStartedThreadOutlivesItsOwner)
{
    auto *owner = new QObject;
    auto *servant = new QObject;
    QPointer<QObject> servantGuard(servant);
    QPointer<QThread> thread(new ServantThread(servant, owner));
    delete owner;
    // Gives a deferred delete, if one had been posted, time to be delivered before the guards are
    // checked.
    testkit::processEventsFor(200);
    EXPECT_TRUE(thread);
    EXPECT_TRUE(servantGuard);
    // Destroyed without having run, the thread takes its servant along.
    delete thread.data();
    EXPECT_FALSE(servantGuard);
}

// The application quits while a servant is still at its start-up work (an engine that
// tries a sound server): the servant is destroyed all the same, on its thread, though no
// application object is left to deliver a deferred delete.
TEST(ServantThreadTest, ServantStillBusyWhenTheApplicationEndsIsDestroyed)
{
    // A separate process, since the application object of this one must outlive the other tests.
    QProcess helper;
    helper.start(QStringLiteral(OMBRIX_SERVANT_SHUTDOWN_HELPER), QStringList());
    ASSERT_TRUE(helper.waitForStarted(30000)) << helper.errorString().toStdString();
    ASSERT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.readAllStandardOutput().trimmed().toStdString(), "servant destroyed");
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
}

TEST(ServantThreadTest, DestroyingARunningThreadQuitsAndWaits)
{
    auto *owner = new QObject;
    auto *servant = new QObject;
    auto *thread = new ServantThread(servant, owner);
    std::atomic<bool> started{false};
    QObject::connect(thread, &QThread::started, servant, [&] { started = true; });
    thread->start();
    // Makes sure the destructor meets a thread that is really running.
    ASSERT_TRUE(testkit::waitUntil([&] { return started.load(); }));
    delete thread;
    // The owner goes last here, so its destruction must cope with a thread that no longer exists.
    delete owner;
    // The servant's deferred delete was posted to the ended thread; nothing else to check
    // but that the thread was not destroyed while running (which would abort).
}
