#include "ServerClock.h"

#include <QDateTime>

#include <chrono>

namespace ombrix_server {

qint64 ServerClock::nowUtcInMillis() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 ServerClock::elapsedMillis() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ServerClock *ServerClock::system()
{
    // Never destroyed: a server may still ask it for the time in the static destructors
    // at the end of the program.
    static ServerClock *const clock = new ServerClock();
    return clock;
}

} // namespace ombrix_server
