/*
 * Turns a click into a change of remote-control grants, while the check mark only mirrors the
 * control's state. When the needs object signals that the set of granted ids changed, adjust()
 * reads that state again.
 */
#include "impl/GiveRemoteControlAction.h"

#include "impl/Msg.h"
#include "impl/RemoteControlContextMenu.h"
#include "impl/ScreenSharingControlImpl.h"

#include "ScreenSharingControlNeeds.h"

#include "glyphs/Glyphs.h"

namespace screen_sharing_gui_impl {

GiveRemoteControlAction::GiveRemoteControlAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setCheckable(true);
    setSvgIcon(Glyphs::remoteAccess());
    setText(Msg::give_remote_control());
    connect(control->needs(), &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged, this,
            &GiveRemoteControlAction::adjust);
    connect(this, &MAction::clicked, this, &GiveRemoteControlAction::onClicked);
    adjust();
}

void GiveRemoteControlAction::adjust()
{
    setChecked(m_control->isRemoteControlEnabled());
}

void GiveRemoteControlAction::onClicked(bool *cancelTrigger)
{
    *cancelTrigger = true;
    // Viewers are read at click time; with none there is nobody to grant control to, and the click
    // has no effect.
    const QList<ScreenViewerUser> viewers = m_control->needs()->screenViewerUsers();
    if (viewers.isEmpty())
        return;
    if (viewers.size() == 1) {
        const qint64 userId = viewers.first().userId;
        // Inverts the current grant: an id found in the set loses control, one not in it gains
        // control.
        const bool granted = m_control->needs()->screenViewerWithRemoteControlUserIds().contains(userId);
        m_control->setRemoteControlEnabledForViewer(userId, !granted);
        return;
    }
    (new RemoteControlContextMenu(m_control))->popup();
}

} // namespace screen_sharing_gui_impl
