#pragma once

#include <QNetworkInformation>
#include <QObject>

class NetworkNeeds;
class QHostAddress;

namespace network_impl {

// Follows the system's reachability as it matters for the configured server: a server on
// a private, loopback or link-local address needs only local connectivity, any other
// server needs the machine to be online. Unknown (no backend) counts as online.
class NetworkReachabilityWatcher : public QObject
{
    Q_OBJECT

public:
    NetworkReachabilityWatcher(NetworkNeeds *networkNeeds, QObject *parent = nullptr);

    bool isOnline() const { return m_reachability != int(QNetworkInformation::Reachability::Disconnected); }

    static bool isLocalAddress(const QHostAddress &address);
    // 10/8, 172.16/12, 192.168/16 and fc00::/7.
    static bool isPrivateUseAddress(const QHostAddress &address);

signals:
    void networkReachabilityChanged();

public slots:
    void onNetworkReachabilityChanged(QNetworkInformation::Reachability reachability);

private:
    NetworkNeeds *m_networkNeeds;
    int m_reachability = int(QNetworkInformation::Reachability::Unknown);
};

} // namespace network_impl
