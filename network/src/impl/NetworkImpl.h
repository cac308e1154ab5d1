/*
 * Declares one object that owns its helpers and turns their signals into states, logins and sent
 * requests. Public methods change the state or take requests; the private slots receive events
 * from the TCP thread, the UDP channel, the reachability watcher and the proxy settings. The
 * handle() overloads advance the connection set-up and fill the session fields, which
 * disconnectFromServer() resets.
 */
#pragma once

#include "Network.h"
#include "misc/ProxySettings.h"

#include <QPointer>

class GreenTimer;

namespace client_server_protocol {
class HandshakeResponse;
class InitConnectionResponse;
class LoginResponse;
class UdpCryptKeyChangedEvent;
} // namespace client_server_protocol

namespace network_impl {

class DuplicateRequestDetector;
class NetworkReachabilityWatcher;
class NetworkStateMachine;
class PendingRequestWatcherQueue;
class TcpConnectionThread;
class UdpChannelPort;

// The network of one profile: connects, shakes hands, logs in, reconnects, and sends and
// follows requests. Lives on the GUI thread.
class NetworkImpl : public Network
{
    Q_OBJECT

public:
    // Announced to the server in the HandshakeRequest.
    static constexpr int ClientProtocolVersion = 21;
    // Upper bound of lastTcpConnectionErrors(); beyond it the oldest error is dropped.
    static constexpr int MaxTcpConnectionErrors = 10;
    // Redirects followed within one connection attempt.
    static constexpr int MaxRedirects = 3;
    // Delay before a failed UDP channel is reopened.
    static constexpr int UdpReconnectDelayMs = 2000;

    // Takes ownership of the UDP channel; null gives the profile's real one.
    NetworkImpl(NetworkNeeds *networkNeeds, QObject *parent, UdpChannelPort *udpChannel = nullptr);
    ~NetworkImpl() override;

    HostPort serverHostPort() const override;
    const NetworkState &networkState() const override;
    const ServerInfo &serverInfo() const override;
    bool isLoggedIn() const override;
    void login() override;
    void logout() override;
    void onApplicationStateChanged(Qt::ApplicationState state) override;
    bool showLoginDialogIfNeeded() override;
    // -1 until a login succeeds and again after disconnectFromServer().
    qint64 myUserId() const override { return m_myUserId; }
    const QByteArray &userSessionId() const override { return m_userSessionId; }
    bool isCloudModeEnabled() const override { return m_isCloudModeEnabled; }
    UdpActiveObject *createUdpActiveObject(QObject *parent) override;
    bool isUdpConnectionAlive() const override;
    // Drops a request that repeats the previous one sent this way within the detector's memory
    // time. While logged out it waits for the login; context must not be null.
    RequestWatcher *sendUserTriggeredRequest(const client_server_protocol::Request &request,
                                             QObject *context) override;
    // Like sendUserTriggeredRequest, but a repeat is sent too, so writing the same thing twice in
    // a row works.
    RequestWatcher *sendUserWrittenRequest(const client_server_protocol::Request &request,
                                           QObject *context) override;
    // Has no context, so it is cancelled rather than queued while nobody is logged in, and it does
    // not start a login.
    RequestWatcher *sendSystemTriggeredRequest(const client_server_protocol::Request &request) override;
    void sendToServer(const client_server_protocol::NetworkMessage &networkMessage) override;
    const QList<TcpConnectionError> &lastTcpConnectionErrors() const override { return m_lastTcpConnectionErrors; }
    qint64 msUntilNextConnectionAttempt() const override;

    NetworkStateMachine *stateMachine() const { return m_stateMachine; }
    NetworkReachabilityWatcher *reachabilityWatcher() const { return m_reachabilityWatcher; }
    TcpConnectionThread *tcpConnectionThread() const;

private slots:
    void onProxySettingsChanged();
    void onConnectedToServer(network_impl::TcpConnectionThread *thread);
    void onDisconnectedFromServer(network_impl::TcpConnectionThread *thread);
    void onIncomingNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                                  network_impl::TcpConnectionThread *thread);
    void onTcpConnectionError(const TcpConnectionError &error);
    void onUdpConnectionError();
    void onNetworkStateChanged();
    void onNetworkReachabilityChanged();
    void reconnectUdpChannel();

private:
    // May run onNetworkStateChanged and its listeners before it returns, so check the state again
    // before relying on it.
    void setState(NetworkState::Value state);
    void disconnectFromServer();
    void deleteTcpConnectionThread();
    void recreateTcpConnectionThread();
    RequestWatcher *sendWatchedRequestImpl(const client_server_protocol::Request &request, QObject *context,
                                           bool isRepeatDropped);

    // False for an answer of the connection set-up that arrives outside its step.
    bool isExpectedNow(const client_server_protocol::NetworkMessage &networkMessage) const;
    void handle(const client_server_protocol::HandshakeResponse &response, TcpConnectionThread *thread);
    void handle(const client_server_protocol::InitConnectionResponse &response, TcpConnectionThread *thread);
    void handle(const client_server_protocol::LoginResponse &response);
    void handle(const client_server_protocol::UdpCryptKeyChangedEvent &event);

    // Not owned; it is used without a null check and must stay valid as long as this object works.
    NetworkNeeds *m_networkNeeds;
    NetworkStateMachine *m_stateMachine;
    NetworkReachabilityWatcher *m_reachabilityWatcher;
    UdpChannelPort *m_udpChannel;
    DuplicateRequestDetector *m_duplicateRequestDetector;
    PendingRequestWatcherQueue *m_pendingRequestWatcherQueue;
    // Null between connections; the pointer also clears itself if the thread object is deleted
    // elsewhere.
    QPointer<TcpConnectionThread> m_tcpConnectionThread;
    GreenTimer *m_udpReconnectTimer;

    QList<TcpConnectionError> m_lastTcpConnectionErrors;
    // Null unless the current connection was redirected.
    HostPort m_redirectHostPort;
    // Counts over one attempt and starts at 0 again on entering Connecting.
    int m_redirectCount = 0;
    // The current connection was given up because the server broke the framing.
    bool m_isStreamBroken = false;
    // Null again after each disconnectFromServer(), also between a redirect and the next
    // handshake.
    ServerInfo m_serverInfo;
    // Comes from the LoginResponse and is also handed to the UDP channel, which must drop it
    // together with this one.
    QByteArray m_userSessionId;
    qint64 m_myUserId = -1;
    bool m_isCloudModeEnabled = false;
};

} // namespace network_impl
