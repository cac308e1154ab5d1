/*
 * A button that takes the room's listen action from IntercomActions and carries a speaker level
 * bar for as long as it is checked.
 */
#include "impl/ListenInRoomButton.h"

#include "IntercomButtonStyle.h"
#include "impl/IntercomActions.h"
#include "impl/ListenInRoomAction.h"

namespace intercom_view_kit_impl {

ListenInRoomButton::ListenInRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(IntercomButtonStyle::blueWhenChecked());
    setAction(IntercomActions::instance(roomId, viewContext)->listenInRoomAction(), false);
    connect(this, &QAbstractButton::toggled, this, &ListenInRoomButton::ajustSignalLevelOverlay);
    // toggled fires only on a change, so a button that setAction has already left checked gets its
    // bar from this call.
    ajustSignalLevelOverlay();
}

void ListenInRoomButton::ajustSignalLevelOverlay()
{
    SignalLevelOverlay::adjust(&m_signalLevelOverlay, SignalLevelOverlay::Source::NearEndSpeaker, m_viewContext, this,
                               isChecked());
}

} // namespace intercom_view_kit_impl
