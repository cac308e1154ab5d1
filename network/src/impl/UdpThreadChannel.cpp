/*
 * Forwards the channel port's calls to a UdpConnectionThread and passes the thread's aliveness and
 * error signals on as the port's own. The calls that configure the connection return before they
 * take effect, because the thread object queues them; isUdpConnectionAlive answers at once.
 */
#include "impl/UdpThreadChannel.h"

#include "udp/UdpActiveObject.h"
#include "udp/impl/UdpConnectionThread.h"

namespace network_impl {

UdpThreadChannel::UdpThreadChannel(QObject *parent)
    : UdpChannelPort(parent)
    , m_thread(new UdpConnectionThread(this))
{
    connect(m_thread, &UdpConnectionThread::udpConnectionAlivenessChanged, this,
            &UdpChannelPort::udpConnectionAlivenessChanged);
    connect(m_thread, &UdpConnectionThread::errorOccured, this, &UdpChannelPort::errorOccured);
}

UdpThreadChannel::~UdpThreadChannel() = default;

void UdpThreadChannel::connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings)
{
    m_thread->connectToHost(hostPort, proxySettings);
}

void UdpThreadChannel::disconnectFromHost()
{
    m_thread->disconnectFromHost();
}

void UdpThreadChannel::setUserSessionId(const QByteArray &userSessionId)
{
    m_thread->setUserSessionId(userSessionId);
}

void UdpThreadChannel::setCryptKey(const QByteArray &cryptKey)
{
    m_thread->setCryptKey(cryptKey);
}

UdpActiveObject *UdpThreadChannel::createActiveObject(QObject *parent)
{
    // The given parent owns the handle and the channel merely wires it up, so with a null parent
    // the caller has to delete it.
    auto *activeObject = new UdpActiveObject(parent);
    m_thread->registerActiveObject(activeObject);
    return activeObject;
}

bool UdpThreadChannel::isUdpConnectionAlive() const
{
    return m_thread->isUdpConnectionAlive();
}

} // namespace network_impl
