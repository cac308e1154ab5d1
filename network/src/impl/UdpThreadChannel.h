#pragma once

#include "impl/UdpChannelPort.h"

namespace network_impl {

class UdpConnectionThread;

// The profile's real UDP channel: its connection thread, started at construction and
// kept for the network's whole life.
class UdpThreadChannel : public UdpChannelPort
{
    Q_OBJECT

public:
    explicit UdpThreadChannel(QObject *parent = nullptr);
    ~UdpThreadChannel() override;

    void connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings) override;
    void disconnectFromHost() override;
    void setUserSessionId(const QByteArray &userSessionId) override;
    void setCryptKey(const QByteArray &cryptKey) override;
    UdpActiveObject *createActiveObject(QObject *parent) override;
    bool isUdpConnectionAlive() const override;

private:
    UdpConnectionThread *m_thread;
};

} // namespace network_impl
