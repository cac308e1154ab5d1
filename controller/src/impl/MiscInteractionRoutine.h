#pragma once

#include "impl/InteractionRoutine.h"

namespace controller_impl {

// Sends the per-session settings at login and on change; applies picture change events.
class MiscInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    MiscInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

public slots:
    void sendSetUserSessionDiagnosticSettingsRequest();
    void sendSetUserPushNotificationOptionsRequest();
    void onLoginStatusChanged(bool isLoggedIn);
};

} // namespace controller_impl
