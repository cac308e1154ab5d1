/*
 * A checkable action whose text follows its state: toggled runs adjust(), which offers to stop
 * while checked and to start otherwise.
 */
#include "impl/EnableScreenSharingAction.h"

#include "impl/Msg.h"

#include "glyphs/Glyphs.h"

namespace screen_sharing_gui_impl {

EnableScreenSharingAction::EnableScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setSvgIcon(Glyphs::screenShare());
    setCheckable(true);
    connect(this, &QAction::toggled, this, &EnableScreenSharingAction::adjust);
    // No toggle has happened yet, so the first text is set directly.
    adjust();
}

void EnableScreenSharingAction::adjust()
{
    setText(isChecked() ? Msg::stop_screen_sharing() : Msg::start_screen_sharing());
}

} // namespace screen_sharing_gui_impl
