/*
 * Shows one permission's state as an icon and lets the user pick another from a menu. The chain in
 * m_chain is the state shown. When the owner sets it, only changed() is emitted; a choice by the
 * user runs from onClicked() through the menu to onPermissionStateSelected() and emits
 * editedByUser() as well, so an owner can tell loading from editing. Whether the switch is
 * read-only is not stored: it is editable exactly while it has a MouseClickWatcher as a direct
 * child.
 */
#include "impl/PermissionStateSwitch.h"

#include "dpi/DpiInfo.h"
#include "impl/PermissionStateSwitchContextMenu.h"
#include "impl/Resources.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/SvgIconWidget.h"

#include <QEvent>
#include <QHBoxLayout>

namespace permissions_dialog_impl {

namespace {

constexpr int IconSizeInDip = 20;
// Applied on both sides of the icon, so the switch takes 8 + 20 + 8 = 36 in each direction.
constexpr int MarginInDip = 8;

MouseClickWatcher *clickWatcher(QWidget *widget)
{
    return widget->findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

PermissionStateSwitch::PermissionStateSwitch(QWidget *parent) : QWidget(parent)
{
    const DpiInfo dpi(this);
    m_iconWidget = new SvgIconWidget(this);
    m_iconWidget->setFixedSize(dpi.dipToLogicalX(IconSizeInDip), dpi.dipToLogicalY(IconSizeInDip));
    m_iconWidget->setMonochrome(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(MarginInDip), dpi.dipToLogicalY(MarginInDip),
                               dpi.dipToLogicalX(MarginInDip), dpi.dipToLogicalY(MarginInDip));
    layout->addWidget(m_iconWidget);
    // Creates the click watcher; without this call a new switch would count as read-only.
    setReadOnly(false);
    refresh();
}

void PermissionStateSwitch::setPermissionStateChain(const PermissionStateChain &chain)
{
    if (chain == m_chain)
        return;
    m_chain = chain;
    // Rebuilds the entries of an open menu, so that it offers the states valid for the new chain.
    if (m_menu)
        m_menu->setPermissionStateChain(m_chain);
    refresh();
    emit changed();
}

void PermissionStateSwitch::setReadOnly(bool readOnly)
{
    MouseClickWatcher *watcher = clickWatcher(this);
    // Deleted at once rather than later, because isReadOnly() looks for this very child. A call
    // that changes nothing matches neither branch, so a second watcher is never added.
    if (readOnly && watcher) {
        delete watcher;
        setCursor(Qt::ArrowCursor);
    } else if (!readOnly && !watcher) {
        watcher = new MouseClickWatcher(this);
        watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
        watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
        watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
        connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &PermissionStateSwitch::onClicked);
        setCursor(Qt::PointingHandCursor);
    }
}

bool PermissionStateSwitch::isReadOnly() const
{
    return clickWatcher(const_cast<PermissionStateSwitch *>(this)) == nullptr;
}

void PermissionStateSwitch::refresh()
{
    setToolTip(m_chain.selectedState().name());
    const Resources *resources = Resources::global();
    // A disabled switch shows the Denied icon whatever its chain selects; the tooltip still names
    // the selected state.
    if (!isEnabled())
        m_iconWidget->setSvgIcon(resources->permissionIcon(PermissionState::Denied));
    else if (m_chain.hasInheritedState())
        m_iconWidget->setSvgIcon(resources->permissionIcon(m_chain.selectedState(), m_chain.inheritedState()));
    else
        m_iconWidget->setSvgIcon(resources->permissionIcon(m_chain.selectedState()));
}

bool PermissionStateSwitch::event(QEvent *event)
{
    // refresh() chooses the icon by isEnabled(), so it has to run again here, also when a parent
    // was enabled or disabled.
    if (event->type() == QEvent::EnabledChange)
        refresh();
    return QWidget::event(event);
}

void PermissionStateSwitch::onClicked()
{
    // The watcher ignores clicks on a disabled switch; a direct call does too.
    if (!isEnabled() || isReadOnly())
        return;
    // m_menu is a QPointer, so it is null if the old menu is already gone, and the delete then
    // does nothing.
    delete m_menu;
    m_menu = new PermissionStateSwitchContextMenu(this);
    m_menu->setPermissionStateChain(m_chain);
    connect(m_menu, &PermissionStateSwitchContextMenu::permissionStateSelected, this,
            &PermissionStateSwitch::onPermissionStateSelected);
    m_menu->popup();
}

void PermissionStateSwitch::onPermissionStateSelected(const PermissionState &state)
{
    // Let go of the menu before emitting: an owner may answer by setting a chain, which would
    // rebuild the menu and delete the action whose signal is still being delivered.
    m_menu = nullptr;
    const PermissionStateChain before = m_chain;
    m_chain.setSelectedState(state);
    // Picking the state already selected emits nothing, so the owner sends no request for it.
    if (m_chain == before)
        return;
    emit changed();
    emit editedByUser();
}

} // namespace permissions_dialog_impl
