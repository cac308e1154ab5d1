/*
 * Gives the window's actions a common hook: triggering one calls the virtual onTriggered(), which
 * does nothing here, so an action that works through its checked state alone needs no override.
 */
#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

ScreenSharingAction::ScreenSharingAction(const SvgIcon &icon, const QString &text,
                                         ScreenSharingControlImpl *control, QObject *parent)
    : MAction(icon, text, parent)
    , m_control(control)
{
    connect(this, &QAction::triggered, this, &ScreenSharingAction::onTriggered);
}

ScreenSharingAction::ScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(SvgIcon(), QString(), control, parent)
{
}

void ScreenSharingAction::onTriggered()
{
}

} // namespace screen_sharing_gui_impl
