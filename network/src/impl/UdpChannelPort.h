#pragma once

#include "misc/HostPort.h"
#include "misc/ProxySettings.h"

#include <QByteArray>
#include <QObject>

class UdpActiveObject;

namespace network_impl {

// What the network drives of its UDP channel (UdpThreadChannel, or a test's stand-in). The channel reports aliveness changes and
// errors through the two signals.
class UdpChannelPort : public QObject
{
    Q_OBJECT

public:
    explicit UdpChannelPort(QObject *parent = nullptr) : QObject(parent) {}

    virtual void connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings) = 0;
    virtual void disconnectFromHost() = 0;
    virtual void setUserSessionId(const QByteArray &userSessionId) = 0;
    virtual void setCryptKey(const QByteArray &cryptKey) = 0;
    virtual UdpActiveObject *createActiveObject(QObject *parent) = 0;
    virtual bool isUdpConnectionAlive() const = 0;

signals:
    void udpConnectionAlivenessChanged(bool isAlive);
    void errorOccured();
};

} // namespace network_impl
