#pragma once

#include "time_util/impl/GreenTimerClock.h"

#include <atomic>

namespace testkit {

// The green timers' clock under the test's control, in every thread of the process: it
// stands still until advance(), after which a timer that became due fires at its thread's
// next master tick. Create it before the test schedules its first timer.
class ManualTimerClock
{
public:
    ManualTimerClock()
    {
        s_now = 1'000'000;
        green_timer_impl::GreenTimerClock::setSource(&now);
    }
    ~ManualTimerClock() { green_timer_impl::GreenTimerClock::setSource(nullptr); }
    ManualTimerClock(const ManualTimerClock &) = delete;
    ManualTimerClock &operator=(const ManualTimerClock &) = delete;

    void advance(qint64 milliseconds) { s_now += milliseconds; }
    static qint64 now() { return s_now.load(); }

private:
    static inline std::atomic<qint64> s_now{0};
};

} // namespace testkit
