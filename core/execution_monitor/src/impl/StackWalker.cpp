/*
 * Entry points that create a walker and translate `skip` into a backtrace index.
 */
#include "impl/StackWalker.h"

#include "impl/StackWalkerImpl.h"

namespace execution_monitor_impl {

EXECUTION_MONITOR_NOINLINE QList<StackFrame> StackWalker::walkStack(int skip, int max)
{
    // Index 0 is walk and 1 is this function.
    QList<StackFrame> frames = StackWalkerImpl::createStackWalker()->walk(skip + 2, max);
    EXECUTION_MONITOR_FRAME_BARRIER();
    return frames;
}

EXECUTION_MONITOR_NOINLINE QString StackWalker::dumpStack(int skip, int max)
{
    // One more than in walkStack, for StackWalkerImpl::dumpStack in between.
    QString text = StackWalkerImpl::createStackWalker()->dumpStack(skip + 3, max);
    EXECUTION_MONITOR_FRAME_BARRIER();
    return text;
}

} // namespace execution_monitor_impl
