#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Network;

namespace client_server_protocol {
class Request;
}

namespace main_widget_impl {

// Hands the desktop call service's VoIP device token to the server: at once while logged
// in, else at every later login.
class VoIpDeviceTokenHandler : public QObject
{
    Q_OBJECT

public:
    VoIpDeviceTokenHandler(Network *network, QObject *parent);

    const QString &pendingToken() const { return m_pendingToken; }

public slots:
    void onVoIpDeviceTokenReceived(const QString &token);
    void onLoginStatusChanged(bool isLoggedIn);

private:
    void sendSystemTriggeredRequest(const client_server_protocol::Request &request);

    QPointer<Network> m_network;
    QString m_pendingToken;
};

} // namespace main_widget_impl
