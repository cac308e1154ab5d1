#include "ServerClock.h"

#include <QDateTime>

namespace ombrix_server {

qint64 ServerClock::nowUtcInMillis() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

ServerClock *ServerClock::system()
{
    // Never destroyed: a server may still ask it for the time in the static destructors
    // at the end of the program.
    static ServerClock *const clock = new ServerClock();
    return clock;
}

} // namespace ombrix_server
