#pragma once

#include <QtGlobal>

namespace ombrix_server {

// The server's time source: wall-clock milliseconds since the epoch (UTC). Idle
// time-outs and request rates are measured with it, so tests can step it by hand.
class ServerClock
{
public:
    virtual ~ServerClock() = default;
    virtual qint64 nowUtcInMillis() const;

    // The process's wall clock.
    static ServerClock *system();
};

} // namespace ombrix_server
