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
    void advance(qint64 milliseconds) { m_now.fetch_add(milliseconds); }

private:
    std::atomic<qint64> m_now;
};

} // namespace testkit
