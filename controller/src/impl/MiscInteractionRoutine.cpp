/*
 * Passes the session settings and push notification options to the server, and writes the picture
 * changes the server announces into the engine. The settings are sent when they change and again
 * at login, so a change made while logged out is not queued: the next login sends the values held
 * then. Pictures travel the other way, from the network message to the user or room picture
 * engine.
 */
#include "impl/MiscInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Engine.h"
#include "Network.h"
#include "RoomPictureEngine.h"
#include "UserPictureEngine.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "user_picture/UserPictureChangedEvent.h"

namespace controller_impl {

using namespace client_server_protocol;

MiscInteractionRoutine::MiscInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
    connect(needs->network(), &Network::loginStatusChanged, this, &MiscInteractionRoutine::onLoginStatusChanged);
    connect(needs, &ControllerNeeds::userSessionSettingsChanged, this,
            &MiscInteractionRoutine::sendSetUserSessionDiagnosticSettingsRequest);
    connect(needs, &ControllerNeeds::userPushNotificationOptionsChanged, this,
            &MiscInteractionRoutine::sendSetUserPushNotificationOptionsRequest);
}

void MiscInteractionRoutine::sendSetUserSessionDiagnosticSettingsRequest()
{
    // Without a login the call does nothing; onLoginStatusChanged makes up for it.
    if (network()->networkState() == NetworkState::LoggedIn) {
        network()->sendToServer(
            SetUserSessionDiagnosticSettingsRequest(Request::nextRequestId(), m_needs->userSessionSettings()));
    }
}

void MiscInteractionRoutine::sendSetUserPushNotificationOptionsRequest()
{
    if (network()->networkState() == NetworkState::LoggedIn) {
        network()->sendToServer(SetUserPushNotificationOptionsRequest(Request::nextRequestId(),
                                                                      m_needs->userPushNotificationOptions()));
    }
}

void MiscInteractionRoutine::onLoginStatusChanged(bool isLoggedIn)
{
    if (!isLoggedIn)
        return;
    // Both calls test networkState() themselves, so they send only if the state is already
    // LoggedIn when this signal arrives.
    sendSetUserSessionDiagnosticSettingsRequest();
    sendSetUserPushNotificationOptionsRequest();
}

void MiscInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    // The server announces a removed picture as one with empty image data.
    if (message.type() == NetworkMessageType::UserPictureChangedEvent) {
        // The cast is unchecked and relies on the type test just above.
        const UserPicture &picture = static_cast<const UserPictureChangedEvent &>(message).userPicture();
        if (picture.imageData().isEmpty())
            engine()->userPictureEngine()->deleteUserPictureByUserId(picture.userId());
        else
            engine()->userPictureEngine()->createOrUpdateUserPicture(picture);
    } else if (message.type() == NetworkMessageType::RoomPictureChangedEvent) {
        // Same rule as for user pictures, keyed by room id: empty data deletes, other data creates
        // or replaces.
        const RoomPicture &picture = static_cast<const RoomPictureChangedEvent &>(message).roomPicture();
        if (picture.imageData().isEmpty())
            engine()->roomPictureEngine()->deleteRoomPictureByRoomId(picture.roomId());
        else
            engine()->roomPictureEngine()->createOrUpdateRoomPicture(picture);
    }
}

} // namespace controller_impl
