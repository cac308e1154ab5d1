#pragma once

#include "StackFrame.h"

#include <QList>
#include <QString>

#include <memory>

// Stack walks count frames of the platform backtrace, so the functions between a
// caller and the backtrace call must stay real frames: never inlined, never tail calls.
#define EXECUTION_MONITOR_NOINLINE __attribute__((noinline))
#define EXECUTION_MONITOR_FRAME_BARRIER() asm volatile("" ::: "memory")

namespace execution_monitor_impl {

class StackWalkerImpl
{
public:
    virtual ~StackWalkerImpl();
    // Frames from index `first` (0 is the innermost frame of the platform backtrace, the
    // walker's own) up to `max` captured frames.
    virtual QList<StackFrame> walk(int first, int max) = 0;

    static std::unique_ptr<StackWalkerImpl> createStackWalker();

    // The display texts of walk(first, max), one line per frame.
    QString dumpStack(int first, int max);
};

} // namespace execution_monitor_impl
