/*
 * Chooses between two behaviours by the user ID: -1 means no particular user and leads to the
 * room's wizard, and other IDs go to the call manager as a set of one. The text is fixed at
 * construction, while changes among the room's callable users refresh the action later.
 */
#include "CallAction.h"

#include "CallManager.h"
#include "CallWizard.h"
#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/call_actions/Msg.h"
#include "intercom/IntercomState.h"
#include "permission_watchers/UserPermissionWatchers.h"

using call_view_kit_impl::Msg;

CallAction::CallAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::phoneCallStart(), viewContext, parent)
    , m_userId(userId)
    , m_roomId(roomId)
{
    setText(userId == -1 ? Msg::new_call() : Msg::call_now());
    Model *model = viewContext->model();
    setPermissionWatcher(new CanCallPermissionWatcher(roomId, model->myUserId(), model->engine(), this));
    setHideWhenDenied(false);
    // With this as the context object the connection ends with the action, so the lambda never
    // runs on a destroyed one.
    connect(CallebleUsersWatcher::instance(roomId, model), &CallebleUsersWatcher::changed, this,
            [this] { refresh(); });
}

CallAction::CallAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : CallAction(-1, roomId, viewContext, parent)
{
}

void CallAction::onTriggered()
{
    // Checked again at trigger time, so without permission neither the wizard opens nor a call
    // starts.
    if (!isPermissionGranted())
        return;
    if (m_userId == -1) {
        CallWizard::popup(m_roomId, viewContext());
        return;
    }
    CallManager::instance(viewContext())->startOutgoingDialing(m_roomId, FlatSet<qint64>{m_userId});
}
