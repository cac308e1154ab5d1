#pragma once

#include "impl/InteractionRoutine.h"

namespace controller_impl {

// Carries typing states both ways: other users' broadcasts into the model's room typing
// states, the local user's changes to the server.
class TypingStateInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    TypingStateInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onModelEvent(const ModelEvent &event) override;
};

} // namespace controller_impl
