/*
 * Binds a button to the room's shared watch action, which supplies its tool tip and checked state
 * and receives its clicks.
 */
#include "impl/WatchVideoInRoomButton.h"

#include "IntercomButtonStyle.h"
#include "impl/IntercomActions.h"
#include "impl/WatchVideoInRoomAction.h"

namespace intercom_view_kit_impl {

WatchVideoInRoomButton::WatchVideoInRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
{
    setStyle(IntercomButtonStyle::blueWhenChecked());
    setAction(IntercomActions::instance(roomId, viewContext)->watchVideoInRoomAction(), false);
}

} // namespace intercom_view_kit_impl
