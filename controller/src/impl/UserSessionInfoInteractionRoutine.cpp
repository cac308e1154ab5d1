/*
 * Fetches the full list of the user's sessions when a login is reported, then patches it from the
 * server's session events. The response replaces the list in the model, a created or changed event
 * sets one entry, and a deleted event removes entries by session id hash. No copy is kept in this
 * class, so each event reads the list from the model, alters it and writes it back.
 */
#include "impl/UserSessionInfoInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "Network.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfoChangedEvent.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_session/UserSessionInfosResponse.h"

namespace controller_impl {

using namespace client_server_protocol;

UserSessionInfoInteractionRoutine::UserSessionInfoInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
    // Queued, so that the request is sent from the event loop and not from inside the code that
    // emits loginStatusChanged.
    connect(needs->network(), &Network::loginStatusChanged, this,
            &UserSessionInfoInteractionRoutine::onLoginStatusChanged, Qt::QueuedConnection);
}

void UserSessionInfoInteractionRoutine::onLoginStatusChanged(bool isLoggedIn)
{
    if (isLoggedIn)
        network()->sendToServer(UserSessionInfosRequest(Request::nextRequestId(), network()->myUserId()));
}

void UserSessionInfoInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    switch (message.type()) {
    case NetworkMessageType::UserSessionInfosResponse:
        process(static_cast<const UserSessionInfosResponse &>(message));
        break;
    case NetworkMessageType::UserSessionCreatedEvent:
        process(static_cast<const UserSessionCreatedEvent &>(message).userSessionInfo());
        break;
    case NetworkMessageType::UserSessionInfoChangedEvent:
        process(static_cast<const UserSessionInfoChangedEvent &>(message).userSessionInfo());
        break;
    case NetworkMessageType::UserSessionDeletedEvent:
        process(static_cast<const UserSessionDeletedEvent &>(message));
        break;
    default:
        break;
    }
}

void UserSessionInfoInteractionRoutine::process(const UserSessionInfosResponse &response)
{
    // The response replaces the whole list, so one that names a user other than the current one is
    // ignored.
    if (response.userId() == network()->myUserId())
        m_needs->model()->setUserSessionInfoList(response.userSessionInfos());
}

void UserSessionInfoInteractionRoutine::process(const UserSessionInfo &createdOrChanged)
{
    UserSessionInfoList list = m_needs->model()->userSessionInfoList();
    // Only a local copy changes here; the model gets the new list with the next call.
    list.setUserSessionInfo(createdOrChanged);
    m_needs->model()->setUserSessionInfoList(list);
}

void UserSessionInfoInteractionRoutine::process(const UserSessionDeletedEvent &event)
{
    UserSessionInfoList list = m_needs->model()->userSessionInfoList();
    list.removeAllByUserSessionIdHash(event.userSessionIdHash());
    m_needs->model()->setUserSessionInfoList(list);
}

} // namespace controller_impl
