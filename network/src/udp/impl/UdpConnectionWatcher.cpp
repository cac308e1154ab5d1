#include "udp/impl/UdpConnectionWatcher.h"

#include "time_util/GreenTimer.h"
#include "udp/UdpActiveObject.h"

#include <QDateTime>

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
}

void UdpConnectionWatcher::onService()
{
    const qint64 now = currentTimeMillis();
    setUdpConnectionAlive(isRecent(m_lastSentMillis, now) && isRecent(m_lastReceivedMillis, now));
}

qint64 UdpConnectionWatcher::currentTimeMillis() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void UdpConnectionWatcher::onUdpBytesSent()
{
    m_lastSentMillis = currentTimeMillis();
}

void UdpConnectionWatcher::onUdpMessageReceived()
{
    m_lastReceivedMillis = currentTimeMillis();
}

bool UdpConnectionWatcher::isRecent(qint64 timeMillis, qint64 nowMillis) const
{
    return timeMillis != Never && nowMillis - timeMillis <= AlivenessWindowMillis;
}

} // namespace network_impl
