/*
 * Fills a menu with one entry per state the chain allows and reports the one chosen. The state
 * travels as an integer property on its action: setPermissionStateChain() writes it, and
 * onMenuActionTriggered() reads it from the sender and turns it back into a PermissionState.
 */
#include "impl/PermissionStateSwitchContextMenu.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "widgets/button/MAction.h"

#include <QVariant>

namespace permissions_dialog_impl {

namespace {

const char StateProperty[] = "PermissionState";

} // namespace

PermissionStateSwitchContextMenu::PermissionStateSwitchContextMenu(QWidget *parent) : MMenu(parent) {}

void PermissionStateSwitchContextMenu::setPermissionStateChain(const PermissionStateChain &chain)
{
    // The entries' rows go with clear(); their actions are the menu's own.
    for (QAction *old : actions()) {
        // actions() returns a copy of the list, so removing entries does not disturb the loop.
        removeAction(old);
        delete old;
    }
    clear();
    const Resources *resources = Resources::global();
    for (const PermissionState state : chain.validSelectedStates()) {
        // Inherited says nothing about its effect by itself, so its icon also takes the state
        // below, such as Granted.
        const SvgIcon &icon = state == PermissionState::Inherited
            ? resources->permissionIcon(state, chain.inheritedState())
            : resources->permissionIcon(state);
        auto *action = new MAction(icon, toActionText(state), this);
        action->setProperty(StateProperty, int(state.value()));
        connect(action, &QAction::triggered, this, &PermissionStateSwitchContextMenu::onMenuActionTriggered);
        addAction(action);
    }
}

QString PermissionStateSwitchContextMenu::toActionText(const PermissionState &state)
{
    switch (state.value()) {
    case PermissionState::Denied:
        return Msg::denied();
    case PermissionState::Granted:
        return Msg::granted();
    case PermissionState::Inherited:
        return Msg::inherited();
    }
    // Reached for a value that none of the cases lists.
    return state.name();
}

void PermissionStateSwitchContextMenu::onMenuActionTriggered()
{
    const QObject *action = sender();
    // Null when the slot is called directly instead of by an action.
    if (!action)
        return;
    emit permissionStateSelected(PermissionState::fromInt(action->property(StateProperty).toInt()));
}

} // namespace permissions_dialog_impl
