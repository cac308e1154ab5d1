#pragma once

#include "impl/UtcClock.h"
#include "time_util/impl/GreenTimerClock.h"
#include "time_util/impl/GreenTimerContext.h"

#include "testkit/EventLoopWait.h"

#include <QTimer>

#include <atomic>

namespace testkit {

// Both clocks of the network under the test's control: the green timers' monotonic
// clock (every green timer of the process, so every time-out, delay and expiry of the
// client) and the network's wall clock of ping and waiting times. Create it before the
// first timer is scheduled (before the network) and drop it after the last one is gone.
// advance() moves them and lets the master timer tick, so that whatever became due
// fires; no real waiting for seconds.
class FakeClocks
{
public:
    FakeClocks()
    {
        s_monotonic = 1'000'000;
        s_utc = 1'700'000'000'000;
        green_timer_impl::GreenTimerClock::setSource(&monotonic);
        network_impl::UtcClock::setSource(&utc);
        m_master = green_timer_impl::GreenTimerContext::instanceForCurrentThread()->findChild<QTimer *>();
        QObject::connect(m_master, &QTimer::timeout, &m_counter, [this] { ++m_ticks; });
    }

    ~FakeClocks()
    {
        green_timer_impl::GreenTimerClock::setSource(nullptr);
        network_impl::UtcClock::setSource(nullptr);
    }

    FakeClocks(const FakeClocks &) = delete;
    FakeClocks &operator=(const FakeClocks &) = delete;

    void advance(qint64 ms)
    {
        s_monotonic += ms;
        s_utc += ms;
        tick();
    }

    // Moves only the wall clock (a response that took this long).
    void advanceUtc(qint64 ms) { s_utc += ms; }

    void tick()
    {
        const int target = m_ticks + 1;
        testkit::waitUntil([&] { return m_ticks >= target; });
    }

    static qint64 utcNow() { return s_utc.load(); }

private:
    static qint64 monotonic() { return s_monotonic.load(); }
    static qint64 utc() { return s_utc.load(); }

    static inline std::atomic<qint64> s_monotonic{0};
    static inline std::atomic<qint64> s_utc{0};
    QTimer *m_master = nullptr;
    QObject m_counter;
    int m_ticks = 0;
};

} // namespace testkit
