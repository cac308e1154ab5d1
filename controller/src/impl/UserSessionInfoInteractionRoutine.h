/*
 * Declares a routine that answers a login with a request for the session list, and session
 * messages with an update of that list in the model. The login arrives as a signal, the messages
 * through onNetworkMessage().
 */
#pragma once

#include "impl/InteractionRoutine.h"

namespace client_server_protocol {
class UserSessionInfosResponse;
class UserSessionCreatedEvent;
class UserSessionDeletedEvent;
class UserSessionInfoChangedEvent;
} // namespace client_server_protocol

class UserSessionInfo;

namespace controller_impl {

// Keeps the list of my own sessions on the server current.
class UserSessionInfoInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    UserSessionInfoInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

private slots:
    void onLoginStatusChanged(bool isLoggedIn);

private:
    void process(const client_server_protocol::UserSessionInfosResponse &response);
    // Takes the session info, not the event, because two event types carry one.
    void process(const UserSessionInfo &createdOrChanged);
    void process(const client_server_protocol::UserSessionDeletedEvent &event);
};

} // namespace controller_impl
