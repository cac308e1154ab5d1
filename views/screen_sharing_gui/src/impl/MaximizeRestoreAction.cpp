/*
 * A checkable action that shows the restore icon and text while checked and the maximize ones
 * otherwise; it changes only its own look, not a window.
 */
#include "impl/MaximizeRestoreAction.h"

#include "impl/Msg.h"

#include "glyphs/Glyphs.h"

namespace screen_sharing_gui_impl {

MaximizeRestoreAction::MaximizeRestoreAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    connect(this, &QAction::toggled, this, &MaximizeRestoreAction::adjust);
    setCheckable(true);
    // Sets the unchecked look, since no toggle has happened yet.
    adjust();
}

void MaximizeRestoreAction::adjust()
{
    if (isChecked()) {
        setSvgIcon(Glyphs::windowRestore());
        setText(Msg::restore());
    } else {
        setSvgIcon(Glyphs::windowMaximize());
        setText(Msg::maximize());
    }
}

} // namespace screen_sharing_gui_impl
