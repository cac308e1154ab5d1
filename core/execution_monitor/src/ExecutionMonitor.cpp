/*
 * Guards a function call against escaping exceptions and gives the calling thread a monitor
 * object. execute() first makes sure that the monitor exists, since its constructor sets up signal
 * handling through ExecutionMonitorImplUnix, and then runs the function inside the catch clauses.
 * The crash callback is process-wide and goes straight on to the implementation class. The
 * simulate functions provoke a real fault to exercise that path.
 */
#include "ExecutionMonitor.h"

#include "impl/ExecutionMonitorImplUnix.h"
#include "impl/StackWalker.h"
#include "impl/StackWalkerImpl.h"

#include <QDebug>
#include <QThread>
#include <QThreadStorage>

#include <cxxabi.h>

#include <exception>

namespace {

QThreadStorage<ExecutionMonitor *> &monitorStorage()
{
    static QThreadStorage<ExecutionMonitor *> storage;
    return storage;
}

// Faults inside execute(), so that the new thread has its own monitor, and with it an alternate
// signal stack, before the bad read.
class ExecutionMonitorCrashSimulatorWorkerThread : public QThread
{
public:
    ExecutionMonitorCrashSimulatorWorkerThread()
    {
        setObjectName(QStringLiteral("ExecutionMonitorCrashSimulatorWorkerThread"));
    }

protected:
    void run() override
    {
        ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
    }
};

} // namespace

ExecutionMonitor::ExecutionMonitor()
    : m_impl(std::make_unique<execution_monitor_impl::ExecutionMonitorImplUnix>())
{
}

ExecutionMonitor::~ExecutionMonitor() = default;

ExecutionMonitor *ExecutionMonitor::instanceForCurrentThread()
{
    QThreadStorage<ExecutionMonitor *> &storage = monitorStorage();
    // QThreadStorage owns the pointer and deletes it at thread end. Setting it a second time would
    // delete the monitor already in use.
    if (!storage.hasLocalData())
        storage.setLocalData(new ExecutionMonitor);
    return storage.localData();
}

// The forced-unwind tag is caught by reference to no object, which the sanitizer's
// null-reference check would take for an error.
__attribute__((no_sanitize("null"))) int ExecutionMonitor::execute(const std::function<void()> &function)
{
    // Called for its side effect: the handlers and this thread's signal stack must be in place
    // before the function can fault.
    instanceForCurrentThread();
    try {
        function();
        return 0;
    } catch (const std::exception &exception) {
        qCritical() << "std::exception: " << exception.what();
        return 1;
    } catch (const abi::__forced_unwind &) {
        qCritical() << "Forced unwinding exception from glib";
        // glibc aborts the process if a cancellation is swallowed, so this clause rethrows and has
        // to stand before the catch-all.
        throw;
    } catch (...) {
        qCritical() << "Unexpected exception";
        return 1;
    }
}

void ExecutionMonitor::setCrashReportCallbackFunction(const std::function<void(const QString &)> &function)
{
    execution_monitor_impl::ExecutionMonitorImpl::setCrashReportCallbackFunction(function);
}

EXECUTION_MONITOR_NOINLINE QString ExecutionMonitor::dumpStack(int skip, int max)
{
    QString text = execution_monitor_impl::StackWalker::dumpStack(skip, max);
    EXECUTION_MONITOR_FRAME_BARRIER();
    return text;
}

// A real invalid read: the address comes from a text at run time, so that no compiler
// can see the fault coming, and the sanitizers stay out of its way.
__attribute__((noinline, no_sanitize("address", "undefined")))
void ExecutionMonitor::simulateCrashInCurrentThread()
{
    const qint64 address = QStringLiteral("0").toLongLong(nullptr, 10);
    const qint64 *values = reinterpret_cast<const qint64 *>(static_cast<quintptr>(address));
    // Element 2 of 8-byte values lies at 0 + 2 * 8 = 16, in the first page, which Linux normally
    // leaves unmapped: the read raises SIGSEGV.
    qDebug() << values[2];
}

void ExecutionMonitor::simulateCrashInNewThread()
{
    auto *thread = new ExecutionMonitorCrashSimulatorWorkerThread;
    thread->start(QThread::InheritPriority);
}
