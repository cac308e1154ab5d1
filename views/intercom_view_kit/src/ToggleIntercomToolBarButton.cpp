/*
 * Puts my user on the room's intercom line or takes them off it, by editing the room's call peers.
 * The model decides what the button shows: refresh() reads my call state back and sets icon, style
 * and checked state from it, both after a click and on each peers event for this room. Separately,
 * a permission watcher shows or hides the button.
 */
#include "ToggleIntercomToolBarButton.h"

#include "CanUseIntercomPermissionWatcher.h"
#include "IntercomButtonStyle.h"
#include "impl/Msg.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "glyphs/Glyphs.h"

using intercom_view_kit_impl::Msg;

namespace {

CallState myCallState(qint64 roomId, Model *model)
{
    return model->roomPool()->getOrCreateCRoom(roomId)->callPeers()->findByUserId(model->myUserId()).callState();
}

} // namespace

ToggleIntercomToolBarButton::ToggleIntercomToolBarButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_permissionWatcher(new CanUseIntercomPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                              viewContext->model()->engine(), this))
{
    setToolTip(Msg::intercom());
    setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, &ToggleIntercomToolBarButton::onClicked);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this,
            &ToggleIntercomToolBarButton::onCanUseIntercomPermissionChanged);
    connect(viewContext->model(), &Model::modelEvent, this, &ToggleIntercomToolBarButton::onModelEvent);
    // The order matters: refresh() may check the button, and a denied permission must then hide
    // and uncheck it.
    refresh();
    onCanUseIntercomPermissionChanged();
}

void ToggleIntercomToolBarButton::onClicked()
{
    // A checkable button has already toggled itself when clicked arrives, so the decision rests on
    // the peers and not on isChecked(); the closing refresh() brings the checked state back in
    // line with the model.
    Model *model = m_viewContext->model();
    CallPeers *peers = model->roomPool()->getOrCreateCRoom(m_roomId)->callPeers();
    if (peers->findByUserId(model->myUserId()).callState().isOnTheLine())
        peers->removeByUserId(model->myUserId());
    else
        peers->insert(CallPeer(model->myUserId(), CallState(CallState::OnTheLineInIntercom)));
    // The model's event sets the checked state; a click alone does not.
    refresh();
}

void ToggleIntercomToolBarButton::refresh()
{
    const CallState state = myCallState(m_roomId, m_viewContext->model());
    if (state.value() == CallState::OnTheLineInCall) {
        setIcon(Glyphs::phoneCallEnd());
        setStyle(IntercomButtonStyle::redWhenChecked());
        // The red background of redWhenChecked() applies to the checked state alone, so the button
        // must be checked to show it.
        setChecked(true);
    } else {
        setIcon(Glyphs::headsetAndCamera());
        setStyle(MButtonStyleRound::global());
        // setChecked() does not emit clicked, so refreshing cannot loop back into onClicked().
        setChecked(state.value() == CallState::OnTheLineInIntercom);
    }
}

void ToggleIntercomToolBarButton::onModelEvent(const ModelEvent &event)
{
    // The type test must come first, as the cast is valid for this event type only.
    if (event.type() == ModelEventType::CallPeersChanged
        && static_cast<const CallPeersChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

void ToggleIntercomToolBarButton::onCanUseIntercomPermissionChanged()
{
    const bool granted = m_permissionWatcher->permission().isGranted();
    setVisible(granted);
    if (!granted)
        setChecked(false);
}
