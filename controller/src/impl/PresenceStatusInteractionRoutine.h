#pragma once

#include "impl/InteractionRoutine.h"

namespace controller_impl {

// Keeps every followed user's presence status in the model's user pool current.
class PresenceStatusInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    PresenceStatusInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onModelEvent(const ModelEvent &event) override;

private slots:
    void onNetworkStateChanged();
};

} // namespace controller_impl
