/*
 * Lets callers obtain a working network through the abstract interface, without including
 * NetworkImpl.
 */
#include "Network.h"

#include "impl/NetworkImpl.h"

Network::Network(QObject *parent)
    : QObject(parent)
{
}

Network::~Network() = default;

Network *Network::createImpl(NetworkNeeds *networkNeeds, QObject *parent)
{
    return new network_impl::NetworkImpl(networkNeeds, parent);
}
