/*
 * Reduces the platform's network reachability to a yes or no for the configured server. The
 * constructor finds or loads the QNetworkInformation backend, subscribes to it and feeds the
 * current value through the same slot that later changes take. That slot reads the server host,
 * picks the level it needs and stores Unknown, Disconnected or Local, emitting the signal only
 * when the stored value differs.
 */
#include "impl/NetworkReachabilityWatcher.h"

#include "NetworkNeeds.h"

#include <QDebug>
#include <QHostAddress>

namespace network_impl {

NetworkReachabilityWatcher::NetworkReachabilityWatcher(NetworkNeeds *networkNeeds, QObject *parent)
    : QObject(parent)
    , m_networkNeeds(networkNeeds)
{
    QNetworkInformation *information = QNetworkInformation::instance();
    if (!information) {
        // Without a backend the stored value stays Unknown, so isOnline() keeps returning true.
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
            qCritical() << "Failed to load default QNetworkInformation backend";
            return;
        }
        information = QNetworkInformation::instance();
        if (!information) {
            qCritical() << "Failed to get QNetworkInformation instance";
            return;
        }
    }
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            &NetworkReachabilityWatcher::onNetworkReachabilityChanged);
    onNetworkReachabilityChanged(information->reachability());
}

bool NetworkReachabilityWatcher::isPrivateUseAddress(const QHostAddress &address)
{
    static const QPair<QHostAddress, int> ranges[] = {
        QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
        QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        QHostAddress::parseSubnet(QStringLiteral("fc00::/7")),
    };
    for (const auto &range : ranges) {
        if (address.isInSubnet(range))
            return true;
    }
    return false;
}

bool NetworkReachabilityWatcher::isLocalAddress(const QHostAddress &address)
{
    return isPrivateUseAddress(address) || address.isLoopback() || address.isLinkLocal();
}

void NetworkReachabilityWatcher::onNetworkReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    using Reachability = QNetworkInformation::Reachability;
    int value = int(Reachability::Unknown);
    if (reachability != Reachability::Unknown) {
        // A host name does not parse as an address and gives a null one, which lies in no local
        // range, so such a server needs Online.
        const QHostAddress address(m_networkNeeds->userLoginSettings().serverHostPort().host());
        const Reachability threshold = isLocalAddress(address) ? Reachability::Local : Reachability::Online;
        value = int(reachability) >= int(threshold) ? int(Reachability::Local) : int(Reachability::Disconnected);
    }
    if (value == m_reachability)
        return;
    m_reachability = value;
    emit networkReachabilityChanged();
}

} // namespace network_impl
