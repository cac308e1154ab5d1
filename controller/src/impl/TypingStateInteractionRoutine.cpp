#include "impl/TypingStateInteractionRoutine.h"

#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "RoomPool.h"
#include "TypingStateBroadcast.h"
#include "typing/TypingStates.h"

namespace controller_impl {

using namespace client_server_protocol;

TypingStateInteractionRoutine::TypingStateInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
{
}

void TypingStateInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() != NetworkMessageType::TypingStateBroadcast)
        return;
    const auto &broadcast = static_cast<const TypingStateBroadcast &>(message);
    model()->roomPool()->getOrCreateCRoom(broadcast.roomId())->remoteTypingStates()->onIncomingTypingStateBroadcast(
        broadcast.userId(), broadcast.isTyping(), broadcast.editingTextMessageId(), broadcast.parentTextMessageId());
}

void TypingStateInteractionRoutine::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::LocalTypingState)
        return;
    const auto &local = static_cast<const LocalTypingStateModelEvent &>(event);
    network()->sendToServer(TypingStateBroadcast(local.userId(), local.roomId(), local.isTyping(),
                                                 local.editingTextMessageId(), local.parentTextMessageId()));
}

} // namespace controller_impl
