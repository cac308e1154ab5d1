/*
 * Runs a UdpConnection in a thread of its own and lets its owner drive it from outside. Calls are
 * queued to the connection's event loop, while messages and byte counts come back through
 * registered active objects. Aliveness is not asked of the connection: one such object feeds a
 * watcher that stays in the creating thread.
 */
#include "udp/impl/UdpConnectionThread.h"

#include "udp/UdpActiveObject.h"
#include "udp/impl/UdpConnection.h"
#include "udp/impl/UdpConnectionWatcher.h"

#include <QMetaObject>

namespace network_impl {

UdpConnectionThread::UdpConnectionThread(QObject *parent)
    : MonitoredThread(parent)
    , m_connection(new UdpConnection())
{
    setObjectName(QStringLiteral("network_impl::UdpConnectionThread"));
    // Works because the connection was made without a parent; Qt refuses to move a child object.
    m_connection->moveToThread(this);
    // Qt still carries out this deferred deletion as the thread ends, so the socket dies in its
    // own thread before wait() returns.
    connect(this, &QThread::finished, m_connection, &QObject::deleteLater);
    connect(m_connection, &UdpConnection::errorOccured, this, &UdpConnectionThread::errorOccured);
    // Has to come before registerActiveObject below, which does nothing while the thread is not
    // running.
    start();

    auto *watcherObject = new UdpActiveObject();
    registerActiveObject(watcherObject);
    m_watcher = new UdpConnectionWatcher(watcherObject, this);
    connect(m_watcher, &UdpConnectionWatcher::udpConnectionAlivenessChanged, this,
            &UdpConnectionThread::udpConnectionAlivenessChanged);
}

UdpConnectionThread::~UdpConnectionThread()
{
    quit();
    wait();
}

void UdpConnectionThread::registerActiveObject(UdpActiveObject *activeObject)
{
    if (!isRunning())
        return;
    connect(m_connection, &UdpConnection::incomingNetworkMessage, activeObject,
            &UdpActiveObject::incomingNetworkMessage);
    connect(activeObject, &UdpActiveObject::sendTransmitAudioFrameCommand, m_connection,
            &UdpConnection::sendTransmitAudioFrameCommand);
    connect(activeObject, &UdpActiveObject::sendTransmitOpusFrameCommand, m_connection,
            &UdpConnection::sendTransmitOpusFrameCommand);
    connect(m_connection, &UdpConnection::bytesRead, activeObject, &UdpActiveObject::udpBytesReceived);
    connect(m_connection, &UdpConnection::bytesWritten, activeObject, &UdpActiveObject::udpBytesSent);
}

template<typename Call>
void UdpConnectionThread::post(Call call)
{
    // The call runs later in the other thread, so the lambdas passed in copy their arguments
    // instead of referring to the caller's.
    QMetaObject::invokeMethod(m_connection, std::move(call), Qt::QueuedConnection);
}

void UdpConnectionThread::connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings)
{
    post([connection = m_connection, hostPort, proxySettings] { connection->connectToHost(hostPort, proxySettings); });
}

void UdpConnectionThread::disconnectFromHost()
{
    post([connection = m_connection] { connection->disconnectFromHost(); });
    m_watcher->reset();
}

void UdpConnectionThread::setUserSessionId(const QByteArray &userSessionId)
{
    post([connection = m_connection, userSessionId] { connection->setUserSessionId(userSessionId); });
}

void UdpConnectionThread::setCryptKey(const QByteArray &cryptKey)
{
    post([connection = m_connection, cryptKey] { connection->setCryptKey(cryptKey); });
}

bool UdpConnectionThread::isUdpConnectionAlive() const
{
    return m_watcher->isUdpConnectionAlive();
}

} // namespace network_impl
