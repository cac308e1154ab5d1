/*
 * Checks how log captures stack across scopes and threads: a line goes to the innermost live
 * capture, captures may end out of order, and a failing test prints what was captured.
 */
#include "testkit/LogCapture.h"

#include <QDebug>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

TEST(LogCaptureTest, CapturesAreSafeWhileAnotherThreadLogs)
{
    // Outermost, so that the worker's lines never reach stderr.
    testkit::LogCapture quiet;
    std::atomic<bool> stop{false};
    std::atomic<int> logged{0};
    QThread *worker = QThread::create([&] {
        while (!stop.load()) {
            qDebug() << "from the worker";
            ++logged;
        }
    });
    worker->start();
    int seen = 0;
    // Runs on past 2000 rounds until the worker has logged 1000 lines, so a worker that starts
    // late still overlaps with captures coming and going.
    for (int i = 0; i < 2000 || logged.load() < 1000; ++i) {
        testkit::LogCapture outer;
        {
            testkit::LogCapture inner;
            seen += int(inner.messages().size());
        }
        seen += int(outer.messages().size());
    }
    stop = true;
    // The worker counts a line after logging it, so a line can be seen before it is counted;
    // joining first makes the comparison below exact.
    worker->wait();
    delete worker;
    EXPECT_GT(logged.load(), 0);
    // Lines logged between two rounds go to the quiet capture, so seen may be smaller.
    EXPECT_GE(logged.load(), seen);
}

TEST(LogCaptureTest, NestedCapturesAndOutOfOrderDestruction)
{
    auto *outer = new testkit::LogCapture;
    auto *inner = new testkit::LogCapture;
    qWarning("to the inner capture");
    delete outer; // out of order: the inner one keeps capturing
    qWarning("still to the inner capture");
    EXPECT_EQ(inner->messages(), QStringList({"to the inner capture", "still to the inner capture"}));
    delete inner;

    testkit::LogCapture first;
    {
        testkit::LogCapture second;
        qCritical("inner");
    }
    qCritical("outer");
    EXPECT_EQ(first.messages(QtCriticalMsg), QStringList{"outer"});
}

TEST(LogCaptureTest, AFailingTestPrintsTheCapturedLines)
{
    // The deliberate failure happens in a child process and leaves this test passing. The inner
    // scope ends the capture before _Exit, which runs no destructors.
    EXPECT_EXIT(
        {
            {
                testkit::LogCapture log;
                qWarning("the line that explains the failure");
                ADD_FAILURE() << "failing on purpose";
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "Log lines captured in LogCaptureTest\\.AFailingTestPrintsTheCapturedLines:\n"
        "  \\[warning\\] the line that explains the failure");
}

} // namespace
