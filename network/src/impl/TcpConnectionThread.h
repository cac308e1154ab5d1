#pragma once

#include "PingStats.h"
#include "TcpConnectionError.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"

#include <QByteArray>
#include <QPointer>
#include <QThread>

class GreenTimer;

namespace client_server_protocol {
class NetworkMessage;
}

namespace network_impl {

class TcpConnection;

// One connection attempt: its TLS connection runs on this thread, while the thread
// object stays on the GUI thread, serialises outgoing messages, hands incoming ones on,
// pings every 15 s and reports the connection lost after 30 s without any message.
class TcpConnectionThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int PingIntervalMs = 15000;
    static constexpr int PingTimeoutMs = 30000;

    TcpConnectionThread(const HostPort &hostPort, const ProxySettings &proxySettings, QObject *parent = nullptr);
    ~TcpConnectionThread() override;

    void sendToServer(const client_server_protocol::NetworkMessage &networkMessage);
    // Ends the loop; the connection and then this object are deleted once it has ended.
    void exitAndDeleteLaterWhenFinished();

    const HostPort &hostPort() const { return m_hostPort; }
    const PingStats &pingStats() const { return m_pingStats; }

signals:
    void incomingNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                                network_impl::TcpConnectionThread *thread);
    void connectedToServer(network_impl::TcpConnectionThread *thread);
    void disconnectedFromServer(network_impl::TcpConnectionThread *thread);
    void tcpConnectionError(const TcpConnectionError &error);
    void sendToServer(const QByteArray &serializedNetworkMessage);
    void tcpBytesSent(long long byteCount);
    void tcpBytesReceived(long long byteCount);

private slots:
    void onConnectedToServer();
    void onDisconnectedFromServer();
    void handleIncomingNetworkMessageWithDelete(std::shared_ptr<client_server_protocol::NetworkMessage> networkMessage);
    void sendPingRequestToServer();
    void onPingTimeout();

protected:
    void run() override;

private:
    const HostPort m_hostPort;
    // Deleted on its own thread when the loop ends.
    QPointer<TcpConnection> m_connection;
    GreenTimer *m_pingTimeoutTimer;
    GreenTimer *m_pingTimer;
    PingStats m_pingStats;
};

} // namespace network_impl
