/*
 * Creates a network for a profile and registers it for push notifications.
 */
#include "NetworkFactory.h"

#include "impl/NetworkNeedsImpl.h"

#include "Network.h"
#include "PushNotificationReceiver.h"

Network *NetworkFactory::createNetwork(Profile *profile, QObject *parent)
{
    auto *needs = new main_widget_impl::NetworkNeedsImpl(profile, nullptr);
    Network *network = Network::createImpl(needs, parent);
    // The network needs this object at creation, so ownership follows afterwards.
    needs->setParent(network);
    PushNotificationReceiver::global()->registerForPushNotifications(network);
    return network;
}
