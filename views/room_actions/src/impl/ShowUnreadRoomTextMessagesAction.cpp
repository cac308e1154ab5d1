/*
 * Stores the room as the profile's current one, then asks the view context to show its first
 * unread messages.
 */
#include "impl/ShowUnreadRoomTextMessagesAction.h"

#include "impl/Msg.h"

#include "ViewContext.h"
#include "config_sections/MainWidgetUiConfig.h"

namespace room_actions_impl {

ShowUnreadRoomTextMessagesAction::ShowUnreadRoomTextMessagesAction(qint64 roomId, ViewContext *viewContext,
                                                                   QObject *parent)
    : InteractiveAction(Msg::showUnread(), viewContext, parent)
    , m_roomId(roomId)
{
}

void ShowUnreadRoomTextMessagesAction::onTriggered()
{
    // The section is loaded, changed in one field and saved, so its other stored settings keep
    // their values.
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(viewContext()->profile());
    config.m_currentRoomId = m_roomId;
    config.saveTo(viewContext()->profile());
    viewContext()->showFirstUnreadTextMessagesInRoom(m_roomId);
}

} // namespace room_actions_impl
