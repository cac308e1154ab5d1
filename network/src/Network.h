#pragma once

#include "NetworkState.h"
#include "ServerInfo.h"
#include "TcpConnectionError.h"
#include "misc/HostPort.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class NetworkNeeds;
class RequestWatcher;
class UdpActiveObject;

namespace client_server_protocol {
class NetworkMessage;
class Request;
} // namespace client_server_protocol

// The one object per profile through which the program talks to its server: the
// connection state, every message from the server, requests and the UDP channel. All
// operations are called, and all signals emitted, on the GUI thread.
class Network : public QObject
{
    Q_OBJECT

public:
    explicit Network(QObject *parent = nullptr);
    ~Network() override;

    // The needs object must outlive the network.
    static Network *createImpl(NetworkNeeds *networkNeeds, QObject *parent);

    // The redirect target of the current connection, else the configured server.
    virtual HostPort serverHostPort() const = 0;
    virtual const NetworkState &networkState() const = 0;
    // Null before the handshake and after every disconnection.
    virtual const ServerInfo &serverInfo() const = 0;
    virtual bool isLoggedIn() const = 0;
    // Starts a fresh connection: Offline, then Connecting.
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void onApplicationStateChanged(Qt::ApplicationState state) = 0;
    // When not logged in: emits showLoginDialogRequested and returns true.
    virtual bool showLoginDialogIfNeeded() = 0;
    // Of the last successful login of the current connection; -1 when there is none.
    virtual qint64 myUserId() const = 0;
    virtual const QByteArray &userSessionId() const = 0;
    virtual bool isCloudModeEnabled() const = 0;
    // A new handle on the profile's UDP channel, owned through the parent.
    virtual UdpActiveObject *createUdpActiveObject(QObject *parent) = 0;
    virtual bool isUdpConnectionAlive() const = 0;
    // A request the user asked for (the context must not be null): repeats within 2 s
    // are dropped, and while not logged in it waits for the next login.
    virtual RequestWatcher *sendUserTriggeredRequest(const client_server_protocol::Request &request,
                                                     QObject *context) = 0;
    // As sendUserTriggeredRequest, but a repeat is sent too: for senders that take what
    // they send out of the user's hands at once, so that a repeat is always meant (the
    // user writes the same message twice).
    virtual RequestWatcher *sendUserWrittenRequest(const client_server_protocol::Request &request,
                                                   QObject *context) = 0;
    // A request the program decided on: never queued, never tested for repetition.
    virtual RequestWatcher *sendSystemTriggeredRequest(const client_server_protocol::Request &request) = 0;
    // Sends without following; only while logged in.
    virtual void sendToServer(const client_server_protocol::NetworkMessage &networkMessage) = 0;
    // The errors since the current connection attempt began, oldest first, at most 10.
    virtual const QList<TcpConnectionError> &lastTcpConnectionErrors() const = 0;
    // While the server is unreachable: milliseconds until the next automatic attempt;
    // -1 when none is scheduled.
    virtual qint64 msUntilNextConnectionAttempt() const { return -1; }

signals:
    // Every message from the server except ping responses, after the network's own
    // handling; the reference is valid only during the emission.
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    void networkStateChanged();
    void loginStatusChanged(bool isLoggedIn);
    // After the send operation has returned, for every watcher it created.
    void requestWatcherCreated(RequestWatcher *requestWatcher);
    void showLoginDialogRequested();
    void tcpBytesSent(long long byteCount);
    void tcpBytesReceived(long long byteCount);
    void udpConnectionAlivenessChanged(bool isAlive);
};
