#pragma once

#include "impl/ExecutionMonitorImpl.h"

#include <signal.h>

namespace execution_monitor_impl {

// The first instance installs the handlers of SIGSEGV, SIGILL, SIGFPE and SIGBUS for
// the life of the process. Each instance (one per thread) gives its thread an
// alternate signal stack, so that a stack overflow is reported like any other fault;
// the thread's previous alternate stack comes back when the instance is destroyed.
class ExecutionMonitorImplUnix : public ExecutionMonitorImpl
{
public:
    // Room for the report builder, the unwinder and the demangler.
    static constexpr size_t AltStackSize = 256 * 1024;

    ExecutionMonitorImplUnix();
    ~ExecutionMonitorImplUnix() override;

    static void sigActionHandler(int signalNumber, siginfo_t *info, void *context);

    static QString sigNum2String(int signalNumber);
    static QString sigILLCode2String(int code);
    static QString sigFPECode2String(int code);
    static QString sigBUSCode2String(int code);
    static QString sigSEGVCode2String(int code);

private:
    static void installHandlersOnce();

    void *m_altStack = nullptr;
    stack_t m_previousAltStack {};
    bool m_hasAltStack = false;
};

} // namespace execution_monitor_impl
