/*
 * Picks the walker for the platform and joins its frames into text.
 */
#include "impl/StackWalkerImpl.h"

#include "impl/StackWalkerImplUnix.h"

#include <QStringList>

namespace execution_monitor_impl {

StackWalkerImpl::~StackWalkerImpl() = default;

std::unique_ptr<StackWalkerImpl> StackWalkerImpl::createStackWalker()
{
    return std::make_unique<StackWalkerImplUnix>();
}

// Adds one frame between its caller and walk, which StackWalker::dumpStack includes in its offset.
// No frames give an empty string, and the last line has no newline.
EXECUTION_MONITOR_NOINLINE QString StackWalkerImpl::dumpStack(int first, int max)
{
    const QList<StackFrame> frames = walk(first, max);
    EXECUTION_MONITOR_FRAME_BARRIER();
    QStringList lines;
    lines.reserve(frames.size());
    for (const StackFrame &frame : frames)
        lines.append(frame.displayText());
    return lines.join(QLatin1Char('\n'));
}

} // namespace execution_monitor_impl
