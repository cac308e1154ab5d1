#include "ServerClock.h"

#include <QDateTime>

namespace ombrix_server {

qint64 ServerClock::nowUtcInMillis() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

ServerClock *ServerClock::system()
{
    static ServerClock clock;
    return &clock;
}

} // namespace ombrix_server
