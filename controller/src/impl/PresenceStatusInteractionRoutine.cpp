#include "impl/PresenceStatusInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Network.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"

namespace controller_impl {

using namespace client_server_protocol;

PresenceStatusInteractionRoutine::PresenceStatusInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
    connect(needs->network(), &Network::networkStateChanged, this,
            &PresenceStatusInteractionRoutine::onNetworkStateChanged);
    connect(needs, &ControllerNeeds::userTrackingStarted, this,
            &PresenceStatusInteractionRoutine::onUserTrackingStarted);
}

void PresenceStatusInteractionRoutine::onNetworkStateChanged()
{
    if (network()->networkState() == NetworkState::LoggedIn)
        network()->sendToServer(PresenceStatusesRequest(Request::nextRequestId(), FlatSet<qint64>()));
}

void PresenceStatusInteractionRoutine::onUserTrackingStarted(qint64 userId)
{
    if (network()->isLoggedIn())
        network()->sendToServer(PresenceStatusesRequest(Request::nextRequestId(), FlatSet<qint64>{userId}));
}

void PresenceStatusInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() == NetworkMessageType::PresenceStatusesResponse)
        m_needs->setPresenceStatuses(static_cast<const PresenceStatusesResponse &>(message).presenceStatuses());
    else if (message.type() == NetworkMessageType::PresenceStatusChangedEvent)
        m_needs->setPresenceStatuses(static_cast<const PresenceStatusChangedEvent &>(message).presenceStatuses());
}

} // namespace controller_impl
