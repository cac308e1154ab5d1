/*
 * Binds a button to the room's shared camera streaming action, so its tool tip, checked state and
 * clicks all go through that action.
 */
#include "impl/StreamVideoToRoomButton.h"

#include "IntercomButtonStyle.h"
#include "impl/IntercomActions.h"
#include "impl/StreamVideoToRoomAction.h"

namespace intercom_view_kit_impl {

StreamVideoToRoomButton::StreamVideoToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
{
    setStyle(IntercomButtonStyle::purpleWhenChecked());
    setAction(IntercomActions::instance(roomId, viewContext)->streamVideoToRoomAction(), false);
}

} // namespace intercom_view_kit_impl
