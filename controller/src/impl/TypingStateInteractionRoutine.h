#pragma once

#include "impl/InteractionRoutine.h"

namespace controller_impl {

// Carries typing states both ways: other users' broadcasts into the profile's state,
// the local user's changes to the server.
class TypingStateInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    TypingStateInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

private slots:
    void onLocalTypingStateChanged(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId,
                                   qint64 parentTextMessageId);
};

} // namespace controller_impl
