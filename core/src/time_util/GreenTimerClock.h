#pragma once

#include <QtGlobal>

class QTimer;

// The clock of green timer due times and refresh timer intervals: monotonic
// milliseconds, so that a step of the wall clock neither stalls nor rushes timers.
// Caches that age their entries measure on it too.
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

    // The calling thread's master timer, whose ticks serve its green timers (made on
    // the first call). For tests that advance the clock and wait for the next tick.
    static QTimer *masterTimerForCurrentThread();
};
