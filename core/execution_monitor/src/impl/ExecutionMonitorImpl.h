#pragma once

#include <QString>

#include <functional>

namespace execution_monitor_impl {

class ExecutionMonitorImpl
{
public:
    using CrashReportCallbackFunction = std::function<void(const QString &report)>;

    virtual ~ExecutionMonitorImpl();

    static void setCrashReportCallbackFunction(const CrashReportCallbackFunction &function);
    // Builds the crash report for `message`, hands it to the callback (or logs it) and
    // aborts. `context` is not used.
    static void onUnhandledException(const QString &message, void *context);
    [[noreturn]] static void terminateProcess();

private:
    static CrashReportCallbackFunction m_crashReportCallbackFunction;
};

} // namespace execution_monitor_impl
