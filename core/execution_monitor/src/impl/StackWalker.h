#pragma once

#include "StackFrame.h"

#include <QList>
#include <QString>

namespace execution_monitor_impl {

// The calling thread's stack; `skip` counts frames above the caller.
class StackWalker
{
public:
    StackWalker() = delete;

    static QList<StackFrame> walkStack(int skip, int max);
    static QString dumpStack(int skip, int max);
};

} // namespace execution_monitor_impl
