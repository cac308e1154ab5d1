#pragma once

#include "impl/InteractionRoutine.h"

namespace controller_impl {

// Keeps the server's three basic permission sets in the local store.
class ServerPropertyInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    ServerPropertyInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

private slots:
    void onNetworkStateChanged();
};

} // namespace controller_impl
