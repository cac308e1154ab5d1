#pragma once

#include "ServerClock.h"

#include <atomic>

namespace testkit {

// A server clock that moves only when told; any thread.
class ManualServerClock : public ombrix_server::ServerClock
{
public:
    explicit ManualServerClock(qint64 startUtcInMillis = 1'800'000'000'000) : m_now(startUtcInMillis) {}

    qint64 nowUtcInMillis() const override { return m_now.load(); }
    qint64 elapsedMillis() const override { return m_elapsed.load(); }
    // Time passes: both clocks move forward; back, only the wall clock is set back.
    void advance(qint64 milliseconds)
    {
        m_now.fetch_add(milliseconds);
        if (milliseconds > 0)
            m_elapsed.fetch_add(milliseconds);
    }
    // The wall clock is set: no time passes for what is measured as lasting.
    void jump(qint64 milliseconds) { m_now.fetch_add(milliseconds); }

private:
    std::atomic<qint64> m_now;
    std::atomic<qint64> m_elapsed{0};
};

} // namespace testkit
