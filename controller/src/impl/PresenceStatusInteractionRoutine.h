#pragma once

#include "impl/InteractionRoutine.h"

namespace controller_impl {

// Keeps every followed user's presence status current.
class PresenceStatusInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    PresenceStatusInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

private slots:
    void onNetworkStateChanged();
    void onUserTrackingStarted(qint64 userId);
};

} // namespace controller_impl
