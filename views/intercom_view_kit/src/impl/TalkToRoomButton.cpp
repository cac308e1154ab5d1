/*
 * Binds a button to the room's shared talk action and keeps a microphone level bar in step with
 * the button's checked state.
 */
#include "impl/TalkToRoomButton.h"

#include "IntercomButtonStyle.h"
#include "impl/IntercomActions.h"
#include "impl/TalkToRoomAction.h"

namespace intercom_view_kit_impl {

TalkToRoomButton::TalkToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(IntercomButtonStyle::purpleWhenChecked());
    setAction(IntercomActions::instance(roomId, viewContext)->talkToRoomAction(), false);
    connect(this, &QAbstractButton::toggled, this, &TalkToRoomButton::ajustSignalLevelOverlay);
    // If the action is already on, setAction checked the button before the connection above
    // existed, so the first adjustment is made by hand.
    ajustSignalLevelOverlay();
}

void TalkToRoomButton::ajustSignalLevelOverlay()
{
    SignalLevelOverlay::adjust(&m_signalLevelOverlay, SignalLevelOverlay::Source::NearEndMicrophone, m_viewContext, this,
                               isChecked());
}

} // namespace intercom_view_kit_impl
