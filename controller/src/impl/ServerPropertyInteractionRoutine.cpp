/*
 * Fetches three permission sets after a login and writes them, and later changes to them, into the
 * server property engine. The requests go out together on the change to the logged-in state; from
 * then on incoming messages alone drive the class. A response and a change event of the same kind
 * pass through the same setter, so the last message to arrive decides what is stored.
 */
#include "impl/ServerPropertyInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Engine.h"
#include "Network.h"
#include "ServerPropertyEngine.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"

namespace controller_impl {

using namespace client_server_protocol;

ServerPropertyInteractionRoutine::ServerPropertyInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
    connect(needs->network(), &Network::networkStateChanged, this,
            &ServerPropertyInteractionRoutine::onNetworkStateChanged);
}

void ServerPropertyInteractionRoutine::onNetworkStateChanged()
{
    // Other states leave the stored permissions as they are, so this class keeps the last known
    // ones while offline. Asking again at the next login picks up what changed in between.
    if (network()->networkState() != NetworkState::LoggedIn)
        return;
    // Request id 0: the answers are recognised by their type.
    network()->sendToServer(BasicGlobalPermissionsRequest(0));
    // The three are sent without waiting for one another, and their answers may come in any order
    // since each writes its own set.
    network()->sendToServer(BasicPublicRoomPermissionsRequest(0));
    network()->sendToServer(BasicPrivateRoomPermissionsRequest(0));
}

void ServerPropertyInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    ServerPropertyEngine *properties = engine()->serverPropertyEngine();
    // The casts are unchecked and hold only because the type is compared first: a label paired
    // with the wrong class compiles and then reads the object as something it is not.
    switch (message.type()) {
    case NetworkMessageType::BasicGlobalPermissionsResponse:
        properties->setBasicGlobalPermissions(
            static_cast<const BasicGlobalPermissionsResponse &>(message).basicGlobalPermissions());
        break;
    case NetworkMessageType::BasicGlobalPermissionsChangedEvent:
        properties->setBasicGlobalPermissions(
            static_cast<const BasicGlobalPermissionsChangedEvent &>(message).basicGlobalPermissions());
        break;
    case NetworkMessageType::BasicPublicRoomPermissionsResponse:
        properties->setBasicPublicRoomPermissions(
            static_cast<const BasicPublicRoomPermissionsResponse &>(message).basicPublicRoomPermissions());
        break;
    case NetworkMessageType::BasicPublicRoomPermissionsChangedEvent:
        properties->setBasicPublicRoomPermissions(
            static_cast<const BasicPublicRoomPermissionsChangedEvent &>(message).basicPublicRoomPermissions());
        break;
    case NetworkMessageType::BasicPrivateRoomPermissionsResponse:
        properties->setBasicPrivateRoomPermissions(
            static_cast<const BasicPrivateRoomPermissionsResponse &>(message).basicPrivateRoomPermissions());
        break;
    case NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent:
        properties->setBasicPrivateRoomPermissions(
            static_cast<const BasicPrivateRoomPermissionsChangedEvent &>(message).basicPrivateRoomPermissions());
        break;
    // Messages of other types pass without touching the store.
    default:
        break;
    }
}

} // namespace controller_impl
