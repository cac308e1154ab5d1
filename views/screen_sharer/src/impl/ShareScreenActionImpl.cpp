/*
 * Switches screen sharing of one room on and off from a checkable action. The room's flag in the
 * model is the only state: a trigger clears it at once, or sets it after a screen access check has
 * succeeded, and the resulting model event brings refresh, which sets the tick. ScreenSharerPool
 * reacts to the same flag by creating or deleting the sharer. The action removes itself once my
 * user is no longer in the room.
 */
#include "impl/ShareScreenActionImpl.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ShareScreenPermissionWatcher.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_permissions/ApplicationPermissions.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/ScreenSharerPool.h"
#include "widgets/mmenu/MConfirmationBox.h"

namespace screen_sharer_impl {

ShareScreenActionImpl::ShareScreenActionImpl(qint64 roomId, ViewContext *viewContext)
    : ShareScreenAction(viewContext, viewContext)
    , m_roomId(roomId)
{
    Model *model = viewContext->model();
    connect(model, &Model::modelEvent, this, &ShareScreenActionImpl::onModelEvent);
    connect(model->engine(), &Engine::engineEvent, this, &ShareScreenActionImpl::onEngineEvent);
    setText(Msg::share_screen());
    // Called only so that the pool exists: it has to be listening to the model before this action
    // can set the flag.
    ScreenSharerPool::instance(viewContext);
    setSvgIcon(Glyphs::screenShare());
    setCheckable(true);
    setPermissionWatcher(new ShareScreenPermissionWatcher(roomId, model->myUserId(), model->engine(), this));
    refresh();
}

bool ShareScreenActionImpl::isScreenSharingEnabled() const
{
    return viewContext()->model()->roomPool()->getOrCreateCRoom(m_roomId)->isScreenSharingEnabled();
}

void ShareScreenActionImpl::setScreenSharingEnabled(bool enabled)
{
    viewContext()->model()->roomPool()->getOrCreateCRoom(m_roomId)->setScreenSharingEnabled(enabled);
}

void ShareScreenActionImpl::refresh()
{
    ShareScreenAction::refresh();
    setChecked(isScreenSharingEnabled());
}

void ShareScreenActionImpl::onTriggered()
{
    if (isScreenSharingEnabled()) {
        setScreenSharingEnabled(false);
        return;
    }
    // Sharing is not on yet, so the tick stays off until the flag is set; a denied check then
    // leaves nothing to undo.
    setChecked(false);
    // A check is still running, and its result will answer this trigger as well.
    if (m_accessChecker)
        return;
    m_accessChecker = ScreenAccessChecker::createAndStartCheck(this);
    connect(m_accessChecker, &ScreenAccessChecker::checkResultReady, this,
            &ShareScreenActionImpl::onScreenAccessCheckResultReady);
}

void ShareScreenActionImpl::onScreenAccessCheckResultReady(ScreenAccessChecker::CheckResult result)
{
    // Letting go of the checker ends the check for isCheckUnderWay and lets the next trigger start
    // a new one.
    if (m_accessChecker) {
        disconnect(m_accessChecker, nullptr, this, nullptr);
        m_accessChecker = nullptr;
    }
    // The action may have been disabled while the check ran; its result is then dropped without a
    // message.
    if (!isEnabled())
        return;
    if (result == ScreenAccessChecker::ScreenSharingEnabled) {
        setScreenSharingEnabled(true);
        return;
    }
    const bool underWayland = result == ScreenAccessChecker::ScreenSharingDisabledUnderWaylandDisplayServer;
    auto *box = new MConfirmationBox(Msg::msgScreenSharingAccessDenied(),
                                     underWayland ? Msg::msgDisabledUnderWayland()
                                                  : Msg::msgAddOmbrixAppInScreenRecording(),
                                     viewContext()->parentForPopupBox());
    // Under Wayland the box only informs; otherwise confirming it opens the system settings for
    // screen recording.
    if (!underWayland)
        connect(box, &MConfirmationBox::confirmed, this,
                [] { ApplicationPermissions::openSystemSettingsFor(ApplicationPermissionTarget::ScreenRecording); });
    viewContext()->popup(box);
}

void ShareScreenActionImpl::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::ScreenSharingEnabledChanged
        && static_cast<const ScreenSharingEnabledChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

void ShareScreenActionImpl::onEngineEvent(const EngineEvent &)
{
    // The event's type is not looked at: each engine event leads to a fresh lookup of my relation
    // to the room.
    if (isMyUserInThisRoom())
        return;
    // Stops a check still under way, so no result can arrive for an action on its way out; with no
    // check this deletes null.
    delete m_accessChecker.data();
    // Found by name no more: a later instance() for the room makes a new action.
    setObjectName(QString());
    // deleteLater leaves the object alive until the event loop runs, and further engine events
    // must not start this removal again.
    disconnect(viewContext()->model()->engine(), nullptr, this, nullptr);
    deleteLater();
}

bool ShareScreenActionImpl::isMyUserInThisRoom() const
{
    Model *model = viewContext()->model();
    return !model->engine()
                ->userToRoomRelationEngine()
                ->findUserToRoomRelationByUserIdAndRoomId(model->myUserId(), m_roomId)
                .isNull();
}

} // namespace screen_sharer_impl
