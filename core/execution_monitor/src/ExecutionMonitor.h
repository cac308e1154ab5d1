#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace execution_monitor_impl {
class ExecutionMonitorImpl;
}

// The crash guard. execute() turns an escaping exception into a critical log line and
// the result 1; the first monitor of the process installs the handlers of the fatal
// hardware signals, which hand a crash report to the crash report callback and abort.
// One monitor per thread, created on first use and deleted when the thread ends.
class ExecutionMonitor
{
public:
    ExecutionMonitor();
    ~ExecutionMonitor();
    ExecutionMonitor(const ExecutionMonitor &) = delete;
    ExecutionMonitor &operator=(const ExecutionMonitor &) = delete;

    static ExecutionMonitor *instanceForCurrentThread();

    // 0 when the function returns, 1 after a caught exception. A thread cancellation
    // (forced unwind) is logged and passes through.
    static int execute(const std::function<void()> &function);

    // Called on the faulting thread with the report; the process aborts when it returns.
    // Set it once at start-up, before other threads exist.
    static void setCrashReportCallbackFunction(const std::function<void(const QString &)> &function);

    static QString dumpStack(int skip, int max);

    static void simulateCrashInCurrentThread();
    static void simulateCrashInNewThread();

private:
    std::unique_ptr<execution_monitor_impl::ExecutionMonitorImpl> m_impl;
};
