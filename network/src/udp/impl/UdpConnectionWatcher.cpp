#include "udp/impl/UdpConnectionWatcher.h"

#include "time_util/GreenTimer.h"
#include "udp/UdpActiveObject.h"

#include <QDateTime>

#include <algorithm>

namespace network_impl {

UdpConnectionWatcher::UdpConnectionWatcher(UdpActiveObject *activeObject, QObject *parent)
    : QObject(parent)
    , m_serviceTimer(new GreenTimer(this))
{
    activeObject->setParent(this);
    connect(activeObject, &UdpActiveObject::udpBytesSent, this, &UdpConnectionWatcher::onUdpBytesSent);
    connect(activeObject, &UdpActiveObject::incomingNetworkMessage, this,
            &UdpConnectionWatcher::onUdpMessageReceived);
    connect(m_serviceTimer, &GreenTimer::timeout, this, &UdpConnectionWatcher::onService);
    m_serviceTimer->start(ServiceIntervalMillis);
}

void UdpConnectionWatcher::setUdpConnectionAlive(bool isAlive)
{
    if (isAlive == m_isAlive)
        return;
    m_isAlive = isAlive;
    emit udpConnectionAlivenessChanged(isAlive);
}

void UdpConnectionWatcher::reset()
{
    setUdpConnectionAlive(false);
    // Also when a later tick of the alive channel was planned.
    m_serviceTimer->start(ServiceIntervalMillis);
}

// The judgement only changes at a tick where the older of the two directions' last
// datagrams leaves the window, or after new traffic. So the ticks that would change
// nothing are skipped: while alive the next tick is the first one past the window, and
// while not alive there is none until traffic comes.
void UdpConnectionWatcher::onService()
{
    const qint64 now = currentTimeMillis();
    setUdpConnectionAlive(isRecent(m_lastSentMillis, now) && isRecent(m_lastReceivedMillis, now));
    if (!m_isAlive) {
        m_serviceTimer->stop();
        return;
    }
    const qint64 untilStale = std::min(m_lastSentMillis, m_lastReceivedMillis) + AlivenessWindowMillis + 1 - now;
    const qint64 ticks = std::max<qint64>(1, (untilStale + ServiceIntervalMillis - 1) / ServiceIntervalMillis);
    m_serviceTimer->start(ticks * ServiceIntervalMillis);
}

void UdpConnectionWatcher::wakeService()
{
    if (!m_serviceTimer->isActive())
        m_serviceTimer->start(ServiceIntervalMillis);
}

qint64 UdpConnectionWatcher::currentTimeMillis() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void UdpConnectionWatcher::onUdpBytesSent()
{
    m_lastSentMillis = currentTimeMillis();
    wakeService();
}

void UdpConnectionWatcher::onUdpMessageReceived()
{
    m_lastReceivedMillis = currentTimeMillis();
    wakeService();
}

bool UdpConnectionWatcher::isRecent(qint64 timeMillis, qint64 nowMillis) const
{
    return timeMillis != Never && nowMillis - timeMillis <= AlivenessWindowMillis;
}

} // namespace network_impl
