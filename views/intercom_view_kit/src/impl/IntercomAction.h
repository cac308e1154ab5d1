#pragma once

#include "InteractiveAction.h"
#include "MasterIntercomState.h"
#include "application_permissions/ApplicationPermissionTarget.h"

#include <optional>

class Engine;
class ModelEvent;
class PermissionWatcher;

namespace intercom_view_kit_impl {

// One of my four intercom switches of a room, as the model holds it.
struct IntercomSwitch
{
    QString (*toolTip)();
    const SvgIcon &(*icon)();
    PermissionWatcher *(*createPermissionWatcher)(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);
    bool (MasterIntercomState::*isEnabled)() const;
    void (MasterIntercomState::*setEnabled)(bool);
    // The device permission that turning the switch on needs, if any.
    std::optional<ApplicationPermissionTarget> permissionTarget;
};

// The watcher of a permission for the switch's table entry.
template <typename Watcher>
PermissionWatcher *createWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent)
{
    return new Watcher(roomId, userId, engine, parent);
}

// A checkable action that shows and turns one intercom switch of a room. Its checked
// state always follows the room's master state; a denied permission turns the switch off.
class IntercomAction : public InteractiveAction
{
    Q_OBJECT
public:
    IntercomAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 roomId() const { return m_roomId; }

    void refresh() override;
    void onTriggered() override = 0;

protected:
    // Sets up the tool tip, icon, checkability and permission watcher of the switch.
    void setUp(const IntercomSwitch &intercomSwitch);
    MasterIntercomState masterIntercomState() const;
    void setMasterIntercomState(const MasterIntercomState &state);
    void onModelEvent(const ModelEvent &event);
    // Inverts the switch as the model holds it.
    void toggleSwitch();
    // Off when unchecked; on when checked and the device permission is granted.
    void switchByCheckedState();

private:
    qint64 m_roomId;
    const IntercomSwitch *m_switch = nullptr;
};

} // namespace intercom_view_kit_impl
