#include "impl/TypingStateInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Network.h"
#include "TypingStateBroadcast.h"

namespace controller_impl {

using namespace client_server_protocol;

TypingStateInteractionRoutine::TypingStateInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
    connect(needs, &ControllerNeeds::localTypingStateChanged, this,
            &TypingStateInteractionRoutine::onLocalTypingStateChanged);
}

void TypingStateInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() != NetworkMessageType::TypingStateBroadcast)
        return;
    const auto &broadcast = static_cast<const TypingStateBroadcast &>(message);
    m_needs->onIncomingTypingStateBroadcast(broadcast.roomId(), broadcast.userId(), broadcast.isTyping(),
                                            broadcast.editingTextMessageId(), broadcast.parentTextMessageId());
}

void TypingStateInteractionRoutine::onLocalTypingStateChanged(qint64 userId, qint64 roomId, bool isTyping,
                                                              qint64 editingTextMessageId,
                                                              qint64 parentTextMessageId)
{
    network()->sendToServer(
        TypingStateBroadcast(userId, roomId, isTyping, editingTextMessageId, parentTextMessageId));
}

} // namespace controller_impl
