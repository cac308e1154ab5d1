/*
 * Turns the message of a fatal error into a crash report and ends the process.
 * onUnhandledException() gathers message, thread name and call stack in one string, passes it to
 * the stored callback or, without one, to the critical log, and then aborts. The callback is
 * static and read without a lock, so it must be set before a fault can need it.
 */
#include "impl/ExecutionMonitorImpl.h"

#include "impl/CrashReportBuffer.h"
#include "impl/StackWalkerImplUnix.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <cstdlib>

namespace execution_monitor_impl {

ExecutionMonitorImpl::CrashReportCallbackFunction ExecutionMonitorImpl::m_crashReportCallbackFunction;

ExecutionMonitorImpl::~ExecutionMonitorImpl() = default;

void ExecutionMonitorImpl::setCrashReportCallbackFunction(const CrashReportCallbackFunction &function)
{
    m_crashReportCallbackFunction = function;
}

EXECUTION_MONITOR_NOINLINE void ExecutionMonitorImpl::onUnhandledException(const QString &message,
                                                                           void *context)
{
    Q_UNUSED(context);
    try {
        // Reserved memory when this thread can have it; see CrashReportBuffer.
        CrashReportBuffer *buffer = CrashReportBuffer::acquire();
        QString ownReport;
        QString &report = buffer ? buffer->m_report : ownReport;
        // Unlike clear(), resize(0) keeps the reserved capacity, so appending within it does not
        // allocate. A nested fault on this thread starts the same string over.
        report.resize(0);
        report.append(QLatin1String("Unable to continue because of a hardware or system error:\n\n\""));
        report.append(message);
        report.append(QLatin1String("\"\n\nThread: "));
        QCoreApplication *application = QCoreApplication::instance();
        QThread *thread = QThread::currentThread();
        if (application && thread == application->thread())
            report.append(QLatin1String("Main Thread"));
        else if (thread)
            report.append(thread->objectName());
        report.append(QLatin1String("\n\nCall stack:\n"));
        // Five innermost frames skipped: walkInto, dumpStackInto, this function, the
        // signal handler and the kernel's signal trampoline.
        StackWalkerImplUnix walker;
        if (buffer) {
            walker.dumpStackInto(report, 5, 150, *buffer);
        } else {
            const QString stack = walker.dumpStack(5, 150);
            report.append(stack);
        }
        // The skip count of 5 includes this frame, so it must still be on the stack during the
        // walk.
        EXECUTION_MONITOR_FRAME_BARRIER();
        report.append(QLatin1String("\n\nSorry, but this error is unrecoverable, application will be closed."));

        if (m_crashReportCallbackFunction)
            m_crashReportCallbackFunction(report);
        else
            qCritical() << report;
    } catch (...) {
    }
    // Reached even if the report or the callback throws: a return from the signal handler would
    // run the faulting instruction again.
    terminateProcess();
}

void ExecutionMonitorImpl::terminateProcess()
{
    // SIGABRT is not among the signals that ExecutionMonitorImplUnix handles, so this does not
    // lead back into its handler.
    std::abort();
}

} // namespace execution_monitor_impl
