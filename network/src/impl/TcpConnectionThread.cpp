/*
 * Runs a TcpConnection on its own thread while this object and its timers stay on the thread that
 * created them. Signals between the two are queued: serialised bytes go out, decoded messages,
 * errors and byte counts come back. Ping responses are consumed here for the statistics, and other
 * messages are passed on with this object as their source. After a reported loss the thread keeps
 * running until exitAndDeleteLaterWhenFinished() or the destructor ends it.
 */
#include "impl/TcpConnectionThread.h"

#include "CaCertificateLoader.h"
#include "ExecutionMonitor.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "impl/TcpConnection.h"
#include "UtcClock.h"
#include "prime/StringUtil.h"
#include "time_util/GreenTimer.h"

#include <memory>

namespace network_impl {

TcpConnectionThread::TcpConnectionThread(const HostPort &hostPort, const ProxySettings &proxySettings,
                                         QObject *parent)
    : QThread(parent)
    , m_hostPort(hostPort)
    , m_connection(new TcpConnection(hostPort, proxySettings))
    , m_pingTimeoutTimer(new GreenTimer(this))
    , m_pingTimer(new GreenTimer(this))
{
    setObjectName(StringUtil::fullClassNameFromFullMethodName(Q_FUNC_INFO));
    // Works only because the connection was built without a parent; Qt refuses to move a child
    // object to another thread.
    m_connection->moveToThread(this);

    m_pingTimeoutTimer->setSingleShot(true);
    m_pingTimeoutTimer->setInterval(PingTimeoutMs);
    connect(m_pingTimeoutTimer, &GreenTimer::timeout, this, &TcpConnectionThread::onPingTimeout);
    // Runs from construction, not from the moment of connecting, so an attempt that hangs while
    // connecting is also reported lost after 30 s.
    m_pingTimeoutTimer->start();

    m_pingTimer->setInterval(PingIntervalMs);
    connect(m_pingTimer, &GreenTimer::timeout, this, &TcpConnectionThread::sendPingRequestToServer);
    m_pingTimer->start();

    // On the new thread, before the connection opens: an organisation's CA put into the
    // user's folder counts from the next attempt on.
    connect(this, &QThread::started, m_connection, [connection = m_connection.data()] {
        CaCertificateLoader::addUserCaCertificates();
        connection->start();
    });
    // Qt still carries out deferred deletions as a thread finishes, so the connection and its
    // socket are destroyed on the thread they belong to.
    connect(this, &QThread::finished, m_connection, &QObject::deleteLater);
    connect(this, qOverload<const QByteArray &>(&TcpConnectionThread::sendToServer), m_connection,
            &TcpConnection::sendToServer);
    connect(m_connection, &TcpConnection::incomingNetworkMessageCreated, this,
            &TcpConnectionThread::handleIncomingNetworkMessageWithDelete);
    connect(m_connection, &TcpConnection::tcpConnectionError, this, &TcpConnectionThread::tcpConnectionError);
    connect(m_connection, &TcpConnection::tcpBytesSent, this, &TcpConnectionThread::tcpBytesSent);
    connect(m_connection, &TcpConnection::tcpBytesReceived, this, &TcpConnectionThread::tcpBytesReceived);
    connect(m_connection, &TcpConnection::connectedToServer, this, &TcpConnectionThread::onConnectedToServer);
    connect(m_connection, &TcpConnection::disconnectedFromServer, this,
            &TcpConnectionThread::onDisconnectedFromServer);
}

TcpConnectionThread::~TcpConnectionThread()
{
    // Blocks until run() has returned, so no other thread is using the connection when it is
    // deleted below. If the loop already deleted it, the QPointer is null and the delete does
    // nothing.
    exit(0);
    wait();
    // A thread that never ran leaves its connection behind.
    delete m_connection.data();
}

void TcpConnectionThread::run()
{
    ExecutionMonitor::execute([this] { exec(); });
}

// Serialises on the caller's thread and emits the overload that takes bytes, so the message object
// itself never crosses threads. The caller learns nothing about whether the bytes were sent.
void TcpConnectionThread::sendToServer(const client_server_protocol::NetworkMessage &networkMessage)
{
    emit sendToServer(networkMessage.toByteArray(false));
}

void TcpConnectionThread::exitAndDeleteLaterWhenFinished()
{
    // Connected before exit(), or a quick end of the thread could emit finished() unheard and
    // leave this object undeleted.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    exit(0);
}

void TcpConnectionThread::onConnectedToServer()
{
    emit connectedToServer(this);
}

void TcpConnectionThread::onDisconnectedFromServer()
{
    emit disconnectedFromServer(this);
}

void TcpConnectionThread::handleIncomingNetworkMessageWithDelete(
    std::shared_ptr<client_server_protocol::NetworkMessage> networkMessage)
{
    // Any message counts as a sign of life, not only a ping response. With the last one at 15 s,
    // the loss is reported at 45 s, so the ping sent at 30 s has 15 s to be answered.
    m_pingTimeoutTimer->start();
    if (networkMessage->type() == client_server_protocol::NetworkMessageType::TcpPingResponse) {
        const auto &response = static_cast<const client_server_protocol::TcpPingResponse &>(*networkMessage);
        // The difference between now and the client timestamp in the response: 5000040 - 5000000
        // gives 40 ms.
        const qint64 roundTrip = UtcClock::nowInMillis() - response.clientTimestampUtcInMillis();
        m_pingStats.appendRoundTripTimeInMillis(qint16(roundTrip));
        return;
    }
    // The message is passed by reference and lives only as long as the shared pointers to it, so a
    // receiver must not keep its address.
    emit incomingNetworkMessage(*networkMessage, this);
}

void TcpConnectionThread::sendPingRequestToServer()
{
    const QList<qint16> &times = m_pingStats.roundTripTimesInMillis();
    // Each ping also tells the server the last measured round trip, 0 while there is none.
    const qint16 previous = times.isEmpty() ? 0 : times.last();
    sendToServer(client_server_protocol::TcpPingRequest(client_server_protocol::Request::nextRequestId(),
                                                        UtcClock::nowInMillis(), previous));
}

void TcpConnectionThread::onPingTimeout()
{
    // Neither socket nor thread is stopped here, so the same signal can come again when the
    // connection itself ends; receivers must cope with both.
    emit disconnectedFromServer(this);
}

} // namespace network_impl
