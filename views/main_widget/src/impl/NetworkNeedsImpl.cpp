/*
 * Completes the base class's network needs by asking the global push receiver for the token that
 * belongs to a server id.
 */
#include "impl/NetworkNeedsImpl.h"

#include "PushNotificationReceiver.h"

namespace main_widget_impl {

NetworkNeedsImpl::NetworkNeedsImpl(Profile *profile, QObject *parent)
    : ProfileNetworkNeeds(profile, parent)
{
}

QString NetworkNeedsImpl::clientDeviceToken(const QByteArray &serverId) const
{
    return PushNotificationReceiver::global()->deviceToken(serverId);
}

} // namespace main_widget_impl
