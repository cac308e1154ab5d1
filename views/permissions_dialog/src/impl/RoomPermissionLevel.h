#pragma once

#include "RoomPermissionKey.h"
#include "RoomPermissions.h"
#include "RoomPermissionsChain.h"

#include <QList>
#include <QObject>

class QWidget;

namespace permissions_dialog_impl {

class PermissionStateSwitch;

// One editable column of a room table: a switch per room permission editing the top layer
// of its chain, children of the given widget. A switch whose precondition is not granted
// over all layers is disabled, and so shown denied.
class RoomPermissionLevel : public QObject
{
    Q_OBJECT

public:
    RoomPermissionLevel(QWidget *switchesParent, QObject *parent = nullptr);

    // Null for a key outside 1 to 25.
    PermissionStateSwitch *find(const RoomPermissionKey &key) const;
    // Main-thread and discussion posting first, then the files they carry, then the rest.
    const QList<PermissionStateSwitch *> &allPermissionStateSwitches() const { return m_switches; }

    void setRoomPermissionsChain(const RoomPermissionsChain &chain);
    // What the switches select on the top layer.
    RoomPermissions toRoomPermissions() const;
    void setReadOnly(bool readOnly);

signals:
    void editedByUser();

public slots:
    // Enables each dependent switch by the derivative state of what it builds on.
    void adjust();

private:
    QList<PermissionStateSwitch *> m_switches;    // in the declared order
    QList<PermissionStateSwitch *> m_byKey;       // index: key - 1
};

} // namespace permissions_dialog_impl
