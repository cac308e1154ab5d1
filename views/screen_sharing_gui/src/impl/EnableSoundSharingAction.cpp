/*
 * A checkable action with a fixed icon and text; toggled is wired to the control's
 * soundSharingEnabledChanged, so setChecked() calls that change the state are reported like
 * clicks.
 */
#include "impl/EnableSoundSharingAction.h"

#include "impl/Msg.h"
#include "impl/ScreenSharingControlImpl.h"

#include "glyphs/Glyphs.h"

namespace screen_sharing_gui_impl {

EnableSoundSharingAction::EnableSoundSharingAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setSvgIcon(Glyphs::soundWave());
    setCheckable(true);
    setText(Msg::share_audio());
    connect(this, &QAction::toggled, control, &ScreenSharingControl::soundSharingEnabledChanged);
}

} // namespace screen_sharing_gui_impl
