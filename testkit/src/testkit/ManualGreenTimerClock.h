#pragma once

#include "time_util/GreenTimerClock.h"

#include "testkit/EventLoopWait.h"

#include <QTimer>

#include <atomic>

namespace testkit {

// The green timers' monotonic clock under the test's control (time-outs, back-off,
// typing, expiry): advance() moves it and lets the master timer tick, so that whatever
// became due fires; no real waiting for seconds. Create it before the first green timer
// is scheduled and destroy it after the last one is gone.
class ManualGreenTimerClock
{
public:
    ManualGreenTimerClock()
    {
        s_now = 1'000'000;
        GreenTimerClock::setSource(&now);
        m_master = GreenTimerClock::masterTimerForCurrentThread();
        QObject::connect(m_master, &QTimer::timeout, &m_counter, [this] { ++m_ticks; });
    }

    ~ManualGreenTimerClock() { GreenTimerClock::setSource(nullptr); }

    ManualGreenTimerClock(const ManualGreenTimerClock &) = delete;
    ManualGreenTimerClock &operator=(const ManualGreenTimerClock &) = delete;

    void advance(qint64 ms)
    {
        s_now += ms;
        tick();
    }

    // Moves the clock only: for timers of other threads, which fire at their own threads'
    // next ticks (this thread's master timer may be idle).
    void advanceWithoutTick(qint64 ms) { s_now += ms; }

    void tick()
    {
        const int target = m_ticks + 1;
        testkit::waitUntil([&] { return m_ticks >= target; });
    }

private:
    static qint64 now() { return s_now.load(); }

    static inline std::atomic<qint64> s_now{0};
    QTimer *m_master = nullptr;
    QObject m_counter;
    int m_ticks = 0;
};

} // namespace testkit
