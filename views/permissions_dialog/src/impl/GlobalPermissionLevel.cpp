/*
 * Keeps one switch per global permission and moves whole sets of states in and out of them.
 * setGlobalPermissionsChain() hands each switch the chain of its key, and toGlobalPermissions()
 * reads the selected states back. An edit in one of the switches comes out as this object's own
 * editedByUser(), which does not tell which switch it was.
 */
#include "impl/GlobalPermissionLevel.h"

#include "impl/PermissionStateSwitch.h"

namespace permissions_dialog_impl {

GlobalPermissionLevel::GlobalPermissionLevel(QObject *parent) : QObject(parent)
{
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key) {
        auto *permissionSwitch = new PermissionStateSwitch();
        connect(permissionSwitch, &PermissionStateSwitch::editedByUser, this, &GlobalPermissionLevel::editedByUser);
        m_switches.append(permissionSwitch);
    }
}

GlobalPermissionLevel::~GlobalPermissionLevel()
{
    // Switches no layout adopted are still ours.
    for (PermissionStateSwitch *permissionSwitch : std::as_const(m_switches)) {
        // An adopted switch is deleted by its parent. The parent is read from the switch itself,
        // so the switches must still exist when the level goes.
        if (!permissionSwitch->parent())
            delete permissionSwitch;
    }
}

PermissionStateSwitch *GlobalPermissionLevel::find(const GlobalPermissionKey &key) const
{
    const int value = key.value();
    // Keys start at 1 and the list at 0: key 7 gives m_switches[6], while 0 and 8 give null.
    return value >= 1 && value <= GlobalPermissionKey::Count ? m_switches[value - 1] : nullptr;
}

void GlobalPermissionLevel::setGlobalPermissionsChain(const GlobalPermissionsChain &chain)
{
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key)
        m_switches[key - 1]->setPermissionStateChain(chain.chain(GlobalPermissionKey::Value(key)));
}

GlobalPermissions GlobalPermissionLevel::toGlobalPermissions() const
{
    GlobalPermissions permissions;
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key)
        permissions.setState(GlobalPermissionKey::Value(key),
                             m_switches[key - 1]->permissionStateChain().selectedState());
    return permissions;
}

void GlobalPermissionLevel::setReadOnly(bool readOnly)
{
    for (PermissionStateSwitch *permissionSwitch : std::as_const(m_switches))
        permissionSwitch->setReadOnly(readOnly);
}

} // namespace permissions_dialog_impl
