#pragma once

#include "MonitoredThread.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"

#include <QByteArray>

class UdpActiveObject;

namespace network_impl {

class UdpConnection;
class UdpConnectionWatcher;

// The profile's UDP channel: a thread running the UdpConnection, driven from the
// network's thread through queued calls that run in the order made, and the watcher
// of its aliveness. Holders reach the connection through registered UdpActiveObjects.
//
// The network opens it after a login (connectToHost, then setUserSessionId; the key
// comes with the server's key event), closes it with disconnectFromHost, clears the
// session with empty values, and reopens it on errorOccured.
class UdpConnectionThread : public MonitoredThread
{
    Q_OBJECT

public:
    // Starts the thread at once.
    explicit UdpConnectionThread(QObject *parent = nullptr);
    // Ends the thread's event loop and waits for it; the connection goes with it.
    ~UdpConnectionThread() override;

    // Connects the object both ways (queued across threads); it stays its creator's.
    void registerActiveObject(UdpActiveObject *activeObject);

    void connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings);
    // Also announces the channel not alive at once.
    void disconnectFromHost();
    void setUserSessionId(const QByteArray &userSessionId);
    void setCryptKey(const QByteArray &cryptKey);

    bool isUdpConnectionAlive() const;

signals:
    void errorOccured();
    void udpConnectionAlivenessChanged(bool isAlive);

private:
    template<typename Call>
    void post(Call call);

    UdpConnection *m_connection;
    UdpConnectionWatcher *m_watcher = nullptr;
};

} // namespace network_impl
