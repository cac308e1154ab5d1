/*
 * Relays typing states in both directions between the network and the model. An incoming broadcast
 * goes through whyDropped(), which checks it against the stored rooms, memberships and messages,
 * and then on to the typing states of its room. That check has to come before the room pool is
 * touched, because the pool creates a room object on demand. A local typing event goes out to the
 * server as a new broadcast with the same fields.
 */
#include "impl/TypingStateInteractionRoutine.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "TypingStateBroadcast.h"
#include "UserToRoomRelationEngine.h"
#include "typing/TypingStates.h"

#include <QDebug>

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
    const QString reason = whyDropped(broadcast);
    if (!reason.isEmpty()) {
        // A flood is logged at 1, 2, 4, 8... drops, not line by line.
        ++m_droppedBroadcastCount;
        // A power of two has a single bit set, so n & (n - 1) is 0 for it: 4 & 3 is 0 and logs,
        // while 6 & 5 is 4 and stays silent.
        if ((m_droppedBroadcastCount & (m_droppedBroadcastCount - 1)) == 0)
            qWarning().noquote() << "Typing broadcast dropped:" << reason << "; dropped so far:"
                                 << m_droppedBroadcastCount;
        return;
    }
    model()->roomPool()->getOrCreateCRoom(broadcast.roomId())->remoteTypingStates()->onIncomingTypingStateBroadcast(
        broadcast.userId(), broadcast.isTyping(), broadcast.editingTextMessageId(), broadcast.parentTextMessageId());
}

QString TypingStateInteractionRoutine::whyDropped(const TypingStateBroadcast &broadcast) const
{
    // The caller takes any non-empty text as a refusal, so a new check must return some text.
    if (engine()->roomEngine()->findRoomByRoomId(broadcast.roomId()).isNull())
        return QStringLiteral("unknown room %1").arg(broadcast.roomId());
    if (engine()->userToRoomRelationEngine()
            ->findUserToRoomRelationByUserIdAndRoomId(broadcast.userId(), broadcast.roomId())
            .isNull())
        return QStringLiteral("user %1 is no member of room %2").arg(broadcast.userId()).arg(broadcast.roomId());
    // Ids up to 0 stand for none (a new message, no discussion).
    for (const qint64 textMessageId : {broadcast.editingTextMessageId(), broadcast.parentTextMessageId()}) {
        if (textMessageId <= 0)
            continue;
        const TextMessage textMessage = engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
        // A message stored in another room counts as unknown: with message 7 in room 2, a
        // broadcast for room 3 that names 7 is refused.
        if (textMessage.isNull() || textMessage.roomId() != broadcast.roomId())
            return QStringLiteral("unknown text message %1 in room %2").arg(textMessageId).arg(broadcast.roomId());
    }
    return QString();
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
