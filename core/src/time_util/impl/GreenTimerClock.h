#pragma once

#include <QtGlobal>

namespace green_timer_impl {

// The clock of green timer due times and refresh timer intervals: monotonic
// milliseconds, so that a step of the wall clock neither stalls nor rushes timers.
class GreenTimerClock
{
public:
    using Source = qint64 (*)();

    GreenTimerClock() = delete;

    static qint64 nowInMillis();

    // Replaces the clock (null restores the monotonic one). For tests: set it before
    // any timer is scheduled and restore it after the last one is gone.
    static void setSource(Source source);
    // Whether a replaced clock runs (it may jump at any moment).
    static bool isReplaced();
};

} // namespace green_timer_impl
