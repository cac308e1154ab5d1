#pragma once

#include "ExecutionMonitor.h"

#include <QThread>

namespace video_stream_kit_impl {

// The worker thread of a stream encoder or decoder: runs the impl's loop function
// under the crash guard.
template<typename Impl>
class WorkkerThread : public QThread
{
public:
    using Function = void (*)(Impl *);

    WorkkerThread(Function function, Impl *impl)
        : QThread(impl)
        , m_function(function)
        , m_impl(impl)
    {
    }

protected:
    void run() override
    {
        ExecutionMonitor::execute([this] { m_function(m_impl); });
    }

private:
    Function m_function;
    Impl *m_impl;
};

} // namespace video_stream_kit_impl
