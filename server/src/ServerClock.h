#pragma once

#include <QtGlobal>

namespace ombrix_server {

// The server's time sources, so tests can step them by hand: wall-clock milliseconds
// since the epoch (UTC) for what is dated and for request rates, and a steady clock for
// how long a connection has been idle or stalled, which a wall clock set forward or
// back does not move.
class ServerClock
{
public:
    virtual ~ServerClock() = default;
    virtual qint64 nowUtcInMillis() const;
    virtual qint64 elapsedMillis() const;

    // The process's wall and steady clocks.
    static ServerClock *system();
};

} // namespace ombrix_server
