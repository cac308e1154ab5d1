#pragma once

#include "impl/InteractionRoutine.h"

#include <QString>

namespace client_server_protocol {
class TypingStateBroadcast;
}

namespace controller_impl {

// Carries typing states both ways: other users' broadcasts into the model's room typing
// states, the local user's changes to the server. A broadcast is taken only for a stored
// room, from a stored member of it, about stored messages of that room; others are
// dropped, so that no peer makes the model hold state for what the sync never showed.
class TypingStateInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    TypingStateInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onModelEvent(const ModelEvent &event) override;

    qint64 droppedBroadcastCount() const { return m_droppedBroadcastCount; }

private:
    // Empty when the broadcast is to be taken, else why not.
    QString whyDropped(const client_server_protocol::TypingStateBroadcast &broadcast) const;

    qint64 m_droppedBroadcastCount = 0;
};

} // namespace controller_impl
