#pragma once

#include "impl/ExecutionMonitorImpl.h"

#include <signal.h>

namespace execution_monitor_impl {

// Installs the handlers of SIGSEGV, SIGILL, SIGFPE and SIGBUS; they stay installed for
// the life of the process.
class ExecutionMonitorImplUnix : public ExecutionMonitorImpl
{
public:
    ExecutionMonitorImplUnix();
    ~ExecutionMonitorImplUnix() override;

    static void sigActionHandler(int signalNumber, siginfo_t *info, void *context);

    static QString sigNum2String(int signalNumber);
    static QString sigILLCode2String(int code);
    static QString sigFPECode2String(int code);
    static QString sigBUSCode2String(int code);
    static QString sigSEGVCode2String(int code);
};

} // namespace execution_monitor_impl
