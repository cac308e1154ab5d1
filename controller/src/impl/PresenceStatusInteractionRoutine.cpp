/*
 * Asks the server for presence statuses at each change to the logged-in state, and for a single
 * user when that user is created in the model during a login. Answers and change events end in the
 * same user pool setter, so it does not matter which request, if any, led to a message.
 */
#include "impl/PresenceStatusInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "UserPool.h"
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
}

void PresenceStatusInteractionRoutine::onNetworkStateChanged()
{
    if (network()->networkState() == NetworkState::LoggedIn)
        network()->sendToServer(PresenceStatusesRequest(Request::nextRequestId(), FlatSet<qint64>()));
}

void PresenceStatusInteractionRoutine::onModelEvent(const ModelEvent &event)
{
    // The type check has to stand before the cast below, which is not checked at run time. Users
    // created without a login are passed over here; logging in sends its own request.
    if (event.type() != ModelEventType::CUserCreated || !network()->isLoggedIn())
        return;
    const qint64 userId = static_cast<const CUserCreatedModelEvent &>(event).userId();
    network()->sendToServer(PresenceStatusesRequest(Request::nextRequestId(), FlatSet<qint64>{userId}));
}

void PresenceStatusInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() == NetworkMessageType::PresenceStatusesResponse)
        model()->userPool()->setPresenceStatuses(
            static_cast<const PresenceStatusesResponse &>(message).presenceStatuses());
    else if (message.type() == NetworkMessageType::PresenceStatusChangedEvent)
        model()->userPool()->setPresenceStatuses(
            static_cast<const PresenceStatusChangedEvent &>(message).presenceStatuses());
}

} // namespace controller_impl
