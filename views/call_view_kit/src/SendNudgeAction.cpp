/*
 * Combines two conditions, the permission and the user's presence, into the enabled state. The
 * permission comes from a watcher and the presence from model events; both are read afresh in
 * refresh() and once more when the action is triggered.
 */
#include "SendNudgeAction.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "UserPool.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "impl/call_actions/Msg.h"
#include "nudge/SendNudgeRequest.h"
#include "permission_watchers/PermissionStateWatchers.h"

using call_view_kit_impl::Msg;

SendNudgeAction::SendNudgeAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::nudge(), Msg::send_nudge(), viewContext, parent)
    , m_userId(userId)
    , m_roomId(roomId)
{
    Model *model = viewContext->model();
    connect(model, &Model::modelEvent, this, &SendNudgeAction::onModelEvent);
    setPermissionWatcher(new CanSendNudgePermissionWatcher(roomId, model->myUserId(), model->engine(), this));
    // Applies the user's current presence at once, since a presence event arrives only with the
    // next change. During construction the virtual call resolves to this class's refresh().
    refresh();
}

bool SendNudgeAction::isUserOffline() const
{
    const PresenceStatus status = viewContext()->model()->userPool()->getOrCreateCUser(m_userId)->presenceStatus();
    return status == PresenceStatus::Offline;
}

void SendNudgeAction::refresh()
{
    // The base goes first, so that the enabled state set below has the last word.
    InteractiveAction::refresh();
    // Hidden actions keep their shortcuts: a denied one stays disabled too.
    setEnabled(isPermissionGranted() && !isUserOffline());
}

void SendNudgeAction::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::PresenceStatusChanged)
        return;
    // Presence events of other users cannot change this action, so they cause no refresh.
    if (static_cast<const PresenceStatusChangedModelEvent &>(event).userId() == m_userId)
        refresh();
}

void SendNudgeAction::onTriggered()
{
    if (!isPermissionGranted() || isUserOffline())
        return;
    // Keeps the user only while they belong to the room: with members {3, 7}, user 7 gives {7},
    // but user 5 gives an empty set and no request is sent.
    const FlatSet<qint64> userIds = FlatSet<qint64>::intersect(
        viewContext()->model()->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_roomId),
        FlatSet<qint64>{m_userId});
    if (userIds.isEmpty())
        return;
    viewContext()->network()->sendUserTriggeredRequest(
        client_server_protocol::SendNudgeRequest(client_server_protocol::Request::nextRequestId(), m_roomId, userIds),
        this);
}
