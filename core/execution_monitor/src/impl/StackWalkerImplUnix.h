#pragma once

#include "impl/StackWalkerImpl.h"

namespace execution_monitor_impl {

class CrashReportBuffer;

// backtrace, dladdr and __cxa_demangle.
class StackWalkerImplUnix : public StackWalkerImpl
{
public:
    static constexpr int MaxFrames = 4096;
    // Address slots of a capture: the frames and a sanitizer's backtrace interceptor.
    static constexpr int CaptureSlots = MaxFrames + 1;

    QList<StackFrame> walk(int first, int max) override;

    // dumpStack(first, max) for the fatal-signal handler: appended to `out` with the
    // memory of `buffer`, so that it allocates only inside the demangler.
    void dumpStackInto(QString &out, int first, int max, CrashReportBuffer &buffer);

private:
    void walkInto(QString &out, int first, int max, CrashReportBuffer &buffer);
};

} // namespace execution_monitor_impl
