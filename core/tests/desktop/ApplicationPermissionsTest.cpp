/*
 * Checks that on Linux permissions are reported as granted and automatic startup stays off, and
 * pins down how a permission answer reaches its callback. A request made on the context's own
 * thread is answered before the call returns, while one from another thread, or one sent with the
 * asynchronous flag, goes through the event loop. The tests therefore count callbacks before and
 * after letting events run.
 */
#include "application_permissions/ApplicationPermissions.h"
#include "application_permissions/StartupManager.h"
#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Status = ApplicationPermissionStatus;
using Target = ApplicationPermissionTarget;

TEST(ApplicationPermissionsTest, EverythingGrantedOnLinux)
{
    for (Target::Value target : {Target::Camera, Target::Microphone, Target::ScreenRecording, Target::RemoteControl}) {
        EXPECT_EQ(ApplicationPermissions::permissionStatusOf(target), Status::Granted);
        // It returns nothing to check; the call just has to come back without harm for each
        // target.
        ApplicationPermissions::openSystemSettingsFor(target);
    }
    EXPECT_EQ(Target(Target::ScreenRecording).name(), QStringLiteral("ScreenRecording"));
    EXPECT_EQ(Target(Target::RemoteControl).name(), QStringLiteral("RemoteControl"));
    EXPECT_EQ(Status(Status::NotDetermined).name(), QStringLiteral("NotDetermined"));
    EXPECT_EQ(Status(Status::Denied).name(), QStringLiteral("Denied"));
    EXPECT_EQ(Status(Status::Granted).name(), QStringLiteral("Granted"));

    // Values outside the enumeration have no name: the number itself is returned and a line is
    // logged for it.
    testkit::LogCapture log;
    EXPECT_EQ(Status(static_cast<Status::Value>(7)).name(), QStringLiteral("7"));
    EXPECT_EQ(Target(static_cast<Target::Value>(-2)).name(), QStringLiteral("-2"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: 7")));
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: -2")));
}

TEST(ApplicationPermissionsTest, SameThreadContextCallsBackAtOnce)
{
    QObject context;
    int calls = 0;
    ApplicationPermissions::requestPermissionFor(Target::Camera, &context, [&](Status status) {
        EXPECT_EQ(status, Status::Granted);
        ++calls;
    });
    // No events have been processed yet, so a queued callback would still leave this at 0.
    EXPECT_EQ(calls, 1);

    // A null context delivers through the application object's thread, here at once too.
    ApplicationPermissions::requestPermissionFor(Target::Microphone, nullptr, [&](Status) { ++calls; });
    EXPECT_EQ(calls, 2);

    // An empty callback is ignored.
    ApplicationPermissions::requestPermissionFor(Target::Microphone, &context, {});

    // Asynchronous delivery on the same thread waits for the event loop.
    application_permissions_impl::invokeCallbackWithArg(&context, [&](Status) { ++calls; }, Status::Denied, true);
    EXPECT_EQ(calls, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 3);
}

TEST(ApplicationPermissionsTest, WorkerThreadRequestIsDeliveredOnTheContextThread)
{
    QObject context;
    std::atomic<int> calls = 0;
    // A plain pointer is enough: the callback sets it before raising calls, and it is read after
    // calls was seen to be 1.
    QThread *callbackThread = nullptr;
    // QThread::create() leaves ownership with the caller, hence the unique_ptr.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ApplicationPermissions::requestPermissionFor(Target::ScreenRecording, &context, [&](Status status) {
            EXPECT_EQ(status, Status::Granted);
            callbackThread = QThread::currentThread();
            ++calls;
        });
    }));
    worker->start();
    // wait() blocks without running this thread's event loop, so the queued callback cannot slip
    // in before the check for 0 below.
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_EQ(calls.load(), 0); // queued for the GUI thread
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.load() == 1; }, 5000));
    EXPECT_EQ(callbackThread, QCoreApplication::instance()->thread());
}

TEST(ApplicationPermissionsTest, DestroyedContextDropsTheCallback)
{
    int calls = 0;
    auto context = std::make_unique<QObject>();
    application_permissions_impl::invokeCallbackWithArg(context.get(), [&](Status) { ++calls; }, Status::Granted,
                                                        true);
    // The context has to go after the callback is queued and before events are processed; in any
    // other order the test would not cover a pending delivery.
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(StartupManagerTest, InertOnLinux)
{
    StartupManager::setAutomaticStartupEnabled(true);
    // Asked right after enabling, so the false shows that enabling had no effect.
    EXPECT_FALSE(StartupManager::isApplicationStartedAutomaticallyAtStartup());
    StartupManager::setAutomaticStartupEnabled(false);
    EXPECT_FALSE(StartupManager::isApplicationStartedAutomaticallyAtStartup());
}
