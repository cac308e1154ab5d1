/*
 * Ties a checkable action to one switch inside a room's master intercom state, reached through the
 * member pointers of an IntercomSwitch. The model is the source of truth: user input writes a
 * changed state to the room, and the room's change event leads back to refresh(), which sets the
 * check mark. A subclass has to call setUp() before it uses either switching method, because both
 * dereference the switch pointer.
 */
#include "impl/IntercomAction.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "application_permissions/ApplicationPermissions.h"
#include "impl/Msg.h"

#include <QMessageBox>

namespace intercom_view_kit_impl {

namespace {

// Any target other than the microphone gets the camera texts. The box has no parent and is shown
// without blocking, so it deletes itself when closed.
void showAccessDenied(ApplicationPermissionTarget target)
{
    const bool isMicrophone = target == ApplicationPermissionTarget::Microphone;
    auto *box = new QMessageBox(QMessageBox::Warning,
                                isMicrophone ? Msg::microphone_access_denied_title() : Msg::camera_access_denied_title(),
                                isMicrophone ? Msg::microphone_access_denied_text() : Msg::camera_access_denied_text(),
                                QMessageBox::Ok);
    box->setDefaultButton(static_cast<QPushButton *>(nullptr));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

} // namespace

IntercomAction::IntercomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(viewContext, parent)
    , m_roomId(roomId)
{
    connect(viewContext->model(), &Model::modelEvent, this, &IntercomAction::onModelEvent);
    // No switch is set yet, so this runs the base class's refresh and stops at the null check.
    IntercomAction::refresh();
}

void IntercomAction::setUp(const IntercomSwitch &intercomSwitch)
{
    // Only the address is kept, so the switch description must outlive the action.
    m_switch = &intercomSwitch;
    setToolTip(intercomSwitch.toolTip());
    setSvgIcon(intercomSwitch.icon());
    setCheckable(true);
    // The watcher has to be in place before the refresh below, which asks whether the permission
    // is granted.
    setPermissionWatcher(intercomSwitch.createPermissionWatcher(m_roomId, viewContext()->model()->myUserId(),
                                                                viewContext()->model()->engine(), this));
    refresh();
}

MasterIntercomState IntercomAction::masterIntercomState() const
{
    return viewContext()->model()->roomPool()->getOrCreateCRoom(m_roomId)->masterIntercomState();
}

void IntercomAction::setMasterIntercomState(const MasterIntercomState &state)
{
    viewContext()->model()->roomPool()->getOrCreateCRoom(m_roomId)->setMasterIntercomState(state);
}

void IntercomAction::onModelEvent(const ModelEvent &event)
{
    // The type test must come first, as it is what makes the cast to the event's subclass valid.
    if (event.type() == ModelEventType::MasterIntercomStateChanged
        && static_cast<const MasterIntercomStateChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

void IntercomAction::refresh()
{
    InteractiveAction::refresh();
    if (!m_switch)
        return;
    MasterIntercomState state = masterIntercomState();
    const bool isOn = (state.*m_switch->isEnabled)();
    if (isPermissionGranted()) {
        setChecked(isOn);
        return;
    }
    // Without the permission the action is unchecked and a switch that is still on is also turned
    // off in the model. A refresh caused by that write finds isOn false and writes nothing, so the
    // two do not loop.
    setChecked(false);
    if (isOn) {
        (state.*m_switch->setEnabled)(false);
        setMasterIntercomState(state);
    }
}

void IntercomAction::toggleSwitch()
{
    // Starts from the model's value and not from the check mark, then writes the whole state back
    // so that the other switches keep their values.
    MasterIntercomState state = masterIntercomState();
    (state.*m_switch->setEnabled)(!(state.*m_switch->isEnabled)());
    setMasterIntercomState(state);
}

void IntercomAction::switchByCheckedState()
{
    MasterIntercomState state = masterIntercomState();
    if (!isChecked()) {
        (state.*m_switch->setEnabled)(false);
        setMasterIntercomState(state);
        return;
    }
    // The optional is dereferenced unchecked, so a switch without a permission target must not get
    // here. Turning off returns earlier and needs no device permission.
    const ApplicationPermissionTarget target = *m_switch->permissionTarget;
    switch (ApplicationPermissions::permissionStatusOf(target).value()) {
    case ApplicationPermissionStatus::Granted:
        (state.*m_switch->setEnabled)(true);
        setMasterIntercomState(state);
        break;
    case ApplicationPermissionStatus::Denied:
        // The click has already checked the action while the model is still off, so the mark is
        // taken back by hand.
        setChecked(false);
        showAccessDenied(target);
        break;
    default:
        // The user clicks again once the permission is given.
        setChecked(false);
        ApplicationPermissions::requestPermissionFor(target, nullptr, {});
        break;
    }
}

} // namespace intercom_view_kit_impl
