#pragma once

#include "GlobalPermissionKey.h"
#include "GlobalPermissions.h"
#include "GlobalPermissionsChain.h"

#include <QList>
#include <QObject>

namespace permissions_dialog_impl {

class PermissionStateSwitch;

// One editable column of the global table: a switch per global permission editing the top
// layer of its chain. The switches have no parent until the table's layout adopts them.
class GlobalPermissionLevel : public QObject
{
    Q_OBJECT

public:
    explicit GlobalPermissionLevel(QObject *parent = nullptr);
    ~GlobalPermissionLevel() override;

    // Null for a key outside 1 to 7.
    PermissionStateSwitch *find(const GlobalPermissionKey &key) const;
    // In key order.
    const QList<PermissionStateSwitch *> &allPermissionStateSwitches() const { return m_switches; }

    void setGlobalPermissionsChain(const GlobalPermissionsChain &chain);
    // What the switches select on the top layer.
    GlobalPermissions toGlobalPermissions() const;
    void setReadOnly(bool readOnly);

signals:
    void editedByUser();

private:
    QList<PermissionStateSwitch *> m_switches;
};

} // namespace permissions_dialog_impl
